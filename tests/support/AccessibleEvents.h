// What a screen reader is told, taken from Qt's accessibility update handler where the platform
// bridge would take it: every event recorded, the notification's messages and the events that tell
// of a change on screen read from them. Needs the bridge active (tests/with-a11y-desktop.sh).
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

struct Recorded {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Role role;
    QString name;
    QAccessible::State changed;  // for state changes
};

inline std::vector<Recorded> recorded;

inline void Record(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    Recorded r{event->type(), event->object(), iface ? iface->role() : QAccessible::NoRole,
               iface ? iface->text(QAccessible::Name) : QString(), {}};
    if (event->type() == QAccessible::StateChanged)
        r.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    recorded.push_back(r);
}

// What the window's notification said, in order.
inline QStringList Said(std::size_t since = 0)
{
    QStringList said;
    for (std::size_t i = since; i < recorded.size(); ++i)
        if (recorded[i].type == QAccessible::ObjectShow && recorded[i].role == QAccessible::Notification)
            said << recorded[i].name;
    return said;
}

// Whether `object` is `window` or one of its own.
inline bool Within(const QObject* object, const QObject* window)
{
    for (; object; object = object->parent())
        if (object == window)
            return true;
    return false;
}

// Events that tell a screen reader that something shown has changed; in `window` alone where given.
inline QStringList Changes(std::size_t since, const QObject* window = nullptr)
{
    QStringList changes;
    for (std::size_t i = since; i < recorded.size(); ++i) {
        const Recorded& r = recorded[i];
        if (window && !Within(r.object, window))
            continue;
        switch (r.type) {
        case QAccessible::NameChanged:
        case QAccessible::DescriptionChanged:
        case QAccessible::ValueChanged:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::ObjectShow:
        case QAccessible::ObjectHide:
            changes << QString("%1 %2").arg(int(r.type), 0, 16).arg(r.name);
            break;
        case QAccessible::StateChanged:
            if (r.changed.disabled)
                changes << "enabled state of " + r.name;
            break;
        default:
            break;
        }
    }
    return changes;
}
