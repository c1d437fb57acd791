#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>


namespace {

// The widget property that holds the caption a control's value is announced with.
constexpr const char* CaptionProperty = "molvendraCaption";

QString CaptionOf(const QWidget* widget)
{
    return widget->property(CaptionProperty).toString();
}

struct RegisteredForm {
    QPointer<QWidget> window;
    QPointer<QWidget> client;
    // Stands for the messages of the form's clicks: no widget, only an object in the tree.
    QPointer<QObject> notice;
    QString message;
    bool showing = false;
};

std::vector<RegisteredForm> forms;

RegisteredForm* FormOf(const QObject* object)
{
    for (RegisteredForm& f : forms)
        if (object && (object == f.window || object == f.client || object == f.notice))
            return &f;
    return nullptr;
}

// Labels whose caption another label of the window is announced with: that label reads the caption
// with its value, so the caption label itself would be heard twice.
bool IsStandInCaption(const QWidget* window, const QWidget* widget)
{
    auto* caption = qobject_cast<const QLabel*>(widget);
    if (!caption || caption->text().isEmpty())
        return false;
    const auto labels = window->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [caption](const QLabel* label) {
        return label != caption && CaptionOf(label) == caption->text();
    });
}

// The window: a frame named by its caption. Its children are the client area and the notice.
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(const RegisteredForm& form)
        : QAccessibleWidget(form.window, QAccessible::Window), client_(form.client), notice_(form.notice)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return notice_ ? 2 : client_ ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        QObject* child = index == 0 ? static_cast<QObject*>(client_) : index == 1 ? notice_.data() : nullptr;
        return child ? QAccessible::queryAccessibleInterface(child) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return child->object() == client_ ? 0 : child->object() == notice_ ? 1 : -1;
    }

private:
    QPointer<QWidget> client_;
    QPointer<QObject> notice_;
};

// The notice: a notification whose name is the last message. It shows only while it is said, so
// that reading the window never meets it; a screen reader speaks a notification as it appears.
class NoticeAccessible : public QAccessibleObject {
public:
    explicit NoticeAccessible(QObject* notice) : QAccessibleObject(notice) {}

    QAccessibleInterface* parent() const override
    {
        const RegisteredForm* form = FormOf(object());
        return form && form->window ? QAccessible::queryAccessibleInterface(form->window) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const RegisteredForm* form = FormOf(object());
        return t == QAccessible::Name && form ? form->message : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const RegisteredForm* form = FormOf(object());
        state.invisible = !form || !form->showing;
        state.offscreen = state.invisible;
        return state;
    }
};

// The client area, where the focus rests when no control holds it: it is the window to the user,
// so it bears the window's role and caption. Its children are the controls, less stand-in captions.
class ClientAccessible : public QAccessibleWidget {
public:
    explicit ClientAccessible(const RegisteredForm& form)
        : QAccessibleWidget(form.client, QAccessible::Window), window_(form.window)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && window_)
            return window_->windowTitle();
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* parent() const override
    {
        return window_ ? QAccessible::queryAccessibleInterface(window_) : nullptr;
    }
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto children = Children();
        return index >= 0 && index < static_cast<int>(children.size())
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto children = Children();
        const auto at = std::find(children.begin(), children.end(), child ? child->object() : nullptr);
        return at == children.end() ? -1 : static_cast<int>(at - children.begin());
    }

private:
    std::vector<QObject*> Children() const
    {
        std::vector<QObject*> children;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !(window_ && IsStandInCaption(window_, w)))
                children.push_back(w);
        }
        return children;
    }

    QPointer<QWidget> window_;
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    const RegisteredForm* form = FormOf(object);
    if (!form)
        return nullptr;
    if (object == form->window)
        return new FrameAccessible(*form);
    if (object == form->notice)
        return new NoticeAccessible(object);
    return new ClientAccessible(*form);
}

// --- what a click changed

struct Change {
    QPointer<QWidget> widget;
    bool enabledChange;
    std::string oldText;
    bool oldEnabled;
};

int clickDepth = 0;
std::vector<Change> changes;

void Announce(RegisteredForm& form, const std::string& message)
{
    if (message.empty() || !form.notice)
        return;
    form.message = QString::fromStdString(message);
    {
        QAccessibleEvent named(form.notice, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    form.showing = true;
    QAccessibleEvent shown(form.notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    // Hidden again once said: the next message appears anew.
    QPointer<QObject> notice = form.notice;
    QMetaObject::invokeMethod(notice, [notice] {
        RegisteredForm* f = FormOf(notice);
        if (!f || !f->showing)
            return;
        f->showing = false;
        QAccessibleEvent hidden(notice, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
    }, Qt::QueuedConnection);
}

// The text a label or an edit box shows.
std::string TextOf(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().toStdString();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text().toStdString();
    return {};
}

// As the control's enabled state: its own, whatever its container's.
bool EnabledOf(const QWidget* widget)
{
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

std::string SpokenName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return (iface ? iface->text(QAccessible::Name) : widget->objectName()).toStdString();
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : separator) + part;
    return joined;
}

// Texts first, each with its caption, in the order they were written; then the controls that can no
// longer be used, and last those that now can: the way on.
std::string Message(const std::vector<Change>& made)
{
    std::vector<std::string> texts, disabled, enabled;
    for (const Change& c : made) {
        if (!c.widget)
            continue;
        if (c.enabledChange) {
            const bool now = EnabledOf(c.widget);
            if (now != c.oldEnabled)
                (now ? enabled : disabled).push_back(SpokenName(c.widget));
        } else {
            const std::string now = TextOf(c.widget);
            if (now != c.oldText) {
                const std::string caption = CaptionOf(c.widget).toStdString();
                texts.push_back(caption.empty() ? now : caption + " " + now);
            }
        }
    }
    std::vector<std::string> sentences;
    if (!texts.empty())
        sentences.push_back(Join(texts, ", "));
    if (!disabled.empty())
        sentences.push_back("Nicht mehr wählbar: " + Join(disabled, ", "));
    if (!enabled.empty())
        sentences.push_back("Wählbar: " + Join(enabled, ", "));
    return Join(sentences, ". ");
}

void Record(Change change)
{
    // Without a screen reader nobody listens: a click costs nothing more than it did.
    if (clickDepth == 0 || !QAccessible::isActive())
        return;
    for (const Change& c : changes)
        if (c.widget == change.widget && c.enabledChange == change.enabledChange)
            return;  // the value before the click counts, not one in between
    changes.push_back(std::move(change));
}

}  // namespace

void Accessibility::RegisterForm(QWidget* window, QWidget* client)
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(Factory);
        installed = true;
    }
    forms.push_back({window, client, new QObject(window), {}, false});
    QObject::connect(window, &QObject::destroyed, [window] {
        forms.erase(std::remove_if(forms.begin(), forms.end(), [window](const RegisteredForm& f) { return !f.window || f.window == window; }),
                    forms.end());
    });
}

void Accessibility::SetCaption(QWidget* widget, const std::string& caption)
{
    widget->setProperty(CaptionProperty, caption.empty() ? QVariant() : QVariant(QString::fromStdString(caption)));
}

void Accessibility::TextWillChange(QWidget* widget, const std::string& oldText)
{
    Record({widget, false, oldText, false});
}

void Accessibility::EnabledWillChange(QWidget* widget, bool oldEnabled)
{
    Record({widget, true, {}, oldEnabled});
}

Accessibility::Click::Click(const QWidget* clicked)
{
    for (const RegisteredForm& form : forms)
        if (form.window && form.window->isAncestorOf(clicked))
            window_ = form.window;
    ++clickDepth;
}

Accessibility::Click::~Click()
{
    if (--clickDepth > 0)
        return;
    const std::vector<Change> made = std::move(changes);
    changes.clear();
    if (made.empty())
        return;
    for (RegisteredForm& form : forms)
        if (window_ && form.window == window_)
            Announce(form, Message(made));
}
