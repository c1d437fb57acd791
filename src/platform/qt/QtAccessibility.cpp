#include "QtAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The widget property that marks a control left out of the tree.
constexpr const char* HiddenProperty = "molvendraAccessibleHidden";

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
// so it bears the window's role and caption. Its children are the controls, less hidden ones.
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
            if (w && !w->isWindow() && !w->property(HiddenProperty).toBool())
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

}  // namespace

void QtAccessibility::RegisterForm(QWidget* window, QWidget* client)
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

void QtAccessibility::SetHidden(QWidget* widget, bool hidden)
{
    widget->setProperty(HiddenProperty, hidden ? QVariant(true) : QVariant());
}

void QtAccessibility::Announce(QWidget* window, const std::string& message)
{
    for (RegisteredForm& form : forms)
        if (form.window == window)
            Announce(form, message);
}
