// Applying a form's layout description. The description is JSON, compiled into the executable as the
// resource ":/layouts/<form class>.json":
//   { "object": name, "class": form class, "properties": [[name, value], ...],
//     "controls": [ { "object": name, "class": control class, "properties": [[name, value], ...] }, ... ] }
// Properties are pairs in a list because their order is the order in which they are set. Each class
// reads its own properties (ReadProperty); the classes a layout may name are in ControlClasses().

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <set>

#include "Forms.h"
#include "QtBridge.h"

namespace {

[[noreturn]] void Fail(const std::string& formClass, const std::string& what)
{
    throw EComponentError("Layout of " + formClass + ": " + what);
}

std::string Text(const QJsonValue& v, const std::string& formClass, const std::string& where)
{
    if (!v.isString())
        Fail(formClass, where + " needs a text");
    return ToStdString(v.toString());
}

// A property's value, read as the type the property asks for; `where` names the property.
class JsonValue : public TPropertyValue {
public:
    JsonValue(const QJsonValue& v, TForm& form, const TFormClass& formClass, std::string where)
        : v_(v), form_(form), class_(formClass), where_(std::move(where))
    {
    }

    int Integer() const override
    {
        if (!v_.isDouble() || v_.toDouble() != static_cast<int>(v_.toDouble()))
            Fail("needs a whole number");
        return v_.toInt();
    }
    bool Boolean() const override
    {
        if (!v_.isBool())
            Fail("needs true or false");
        return v_.toBool();
    }
    std::string Text() const override { return ::Text(v_, class_.ClassName, where_); }
    std::vector<std::string> Texts() const override
    {
        if (!v_.isArray())
            Fail("needs a list of texts");
        std::vector<std::string> texts;
        for (const QJsonValue& each : v_.toArray())
            texts.push_back(::Text(each, class_.ClassName, where_));
        return texts;
    }
    TNotifyEvent Handler() const override
    {
        const std::string name = Text();
        for (const TPublishedMethod& method : class_.Methods)
            if (method.Name == name)
                return method.Bind(form_);
        ::Fail(class_.ClassName, class_.ClassName + " publishes no handler named " + name);
    }

protected:
    std::string Describe(const std::string& what) const override
    {
        return "Layout of " + class_.ClassName + ": " + where_ + " " + what;
    }

private:
    const QJsonValue& v_;
    TForm& form_;
    const TFormClass& class_;
    std::string where_;
};

class Reader {
public:
    Reader(TForm& form, const TFormClass& formClass) : form_(form), class_(formClass) {}

    std::string Text(const QJsonValue& v, const std::string& where) const { return ::Text(v, class_.ClassName, where); }

    void Properties(TControl& control, const QJsonValue& v, const std::string& owner)
    {
        for (const QJsonValue& pair : Pairs(v, control.Name())) {
            const std::string name = ToStdString(pair[0].toString());
            const std::string where = "property " + name + " of " + owner;
            if (!control.ReadProperty(name, JsonValue(pair[1], form_, class_, where)))
                Fail(class_.ClassName, "unknown " + where);
        }
    }

    TControl* CreateControl(const std::string& className)
    {
        for (const TControlClass& each : ControlClasses())
            if (each.ClassName == className)
                return each.Create(&form_, &form_);
        Fail(class_.ClassName, "unknown control class " + className);
    }

    void Control(const QJsonObject& description)
    {
        const std::string name = Text(description.value("object"), "a control's object name");
        const std::string className = Text(description.value("class"), "the class of " + name);
        // Owned by the form from here on, so that it goes with the form if the layout fails below.
        TControl* control = CreateControl(className);
        const auto field = std::find_if(class_.Fields.begin(), class_.Fields.end(),
                                        [&](const TPublishedField& f) { return f.Name == name; });
        if (field == class_.Fields.end())
            Fail(class_.ClassName, class_.ClassName + " publishes no member named " + name);
        if (field->ClassName != className)
            Fail(class_.ClassName, "member " + name + " holds a " + field->ClassName + ", not a " + className);

        control->SetName(name);
        field->Assign(form_, control);
        filled_.insert(name);
        control->SetParent(&form_);
        Properties(*control, description.value("properties"), name + " (" + className + ")");
        control->InheritFromParent(form_.Font(), form_.Color());
    }

    // Every published member holds its control: a member the layout leaves out would stay null.
    void CheckEveryMemberFilled() const
    {
        for (const TPublishedField& field : class_.Fields)
            if (!filled_.count(field.Name))
                Fail(class_.ClassName, "the layout of " + form_.Name() + " fills no member named " + field.Name);
    }

    QJsonArray Pairs(const QJsonValue& v, const std::string& owner) const
    {
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            Fail(class_.ClassName, "the properties of " + owner + " need a list of [name, value] pairs");
        const QJsonArray pairs = v.toArray();
        for (const QJsonValue& pair : pairs)
            if (!pair.isArray() || pair.toArray().size() != 2 || !pair[0].isString())
                Fail(class_.ClassName, "the properties of " + owner + " need a list of [name, value] pairs");
        return pairs;
    }

private:
    TForm& form_;
    const TFormClass& class_;
    std::set<std::string> filled_;
};

}  // namespace

void TForm::ReadLayout(const TFormClass& formClass)
{
    QFile file(":/layouts/" + ToQString(formClass.ClassName) + ".json");
    if (!file.open(QIODevice::ReadOnly))
        Fail(formClass.ClassName, "no layout is stored for the class");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull())
        Fail(formClass.ClassName, "not valid JSON at offset " + std::to_string(error.offset) + ": "
                                      + ToStdString(error.errorString()));
    const QJsonObject root = document.object();

    Reader reader(*this, formClass);
    BeginLoading();
    if (reader.Text(root.value("class"), "the form's class") != formClass.ClassName)
        Fail(formClass.ClassName, "it describes a form of another class");
    SetName(reader.Text(root.value("object"), "the form's object name"));
    reader.Properties(*this, root.value("properties"), Name());

    const QJsonValue controls = root.value("controls");
    if (!controls.isUndefined() && !controls.isArray())
        Fail(formClass.ClassName, "\"controls\" needs a list");
    for (const QJsonValue& control : controls.toArray()) {
        if (!control.isObject())
            Fail(formClass.ClassName, "every control needs an object");
        reader.Control(control.toObject());
    }
    reader.CheckEveryMemberFilled();

    Loaded();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->Loaded();
    ScaleToScreen();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->AdjustSize();
    Realign();
}
