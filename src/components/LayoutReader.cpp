// Applying a form's layout description. The description is JSON, compiled into the executable as the
// resource ":/layouts/<form class>.json":
//   { "object": name, "class": form class, "properties": [[name, value], ...],
//     "controls": [ { "object": name, "class": control class, "properties": [[name, value], ...] }, ... ] }
// Properties are pairs in a list because their order is the order in which they are set.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

#include "Forms.h"
#include "QtBridge.h"
#include "StdCtrls.h"

namespace {

[[noreturn]] void Fail(const std::string& formClass, const std::string& what)
{
    throw EComponentError("Layout of " + formClass + ": " + what);
}

class Reader {
public:
    Reader(TForm& form, const TFormClass& formClass) : form_(form), class_(formClass) {}

    int Integer(const QJsonValue& v, const std::string& where) const
    {
        if (!v.isDouble() || v.toDouble() != static_cast<int>(v.toDouble()))
            Fail(class_.ClassName, where + " needs a whole number");
        return v.toInt();
    }
    bool Boolean(const QJsonValue& v, const std::string& where) const
    {
        if (!v.isBool())
            Fail(class_.ClassName, where + " needs true or false");
        return v.toBool();
    }
    std::string Text(const QJsonValue& v, const std::string& where) const
    {
        if (!v.isString())
            Fail(class_.ClassName, where + " needs a text");
        return ToStdString(v.toString());
    }
    template <class E>
    E Enumerated(const QJsonValue& v, const std::string& where, const std::map<std::string, E>& names) const
    {
        const std::string name = Text(v, where);
        const auto it = names.find(name);
        if (it == names.end())
            Fail(class_.ClassName, where + " has no value " + name);
        return it->second;
    }
    TColor Color(const QJsonValue& v, const std::string& where) const
    {
        return Enumerated<TColor>(v, where,
                                  {{"clBtnFace", TColor::clBtnFace},
                                   {"clWindowText", TColor::clWindowText},
                                   {"clWindow", TColor::clWindow},
                                   {"clAppWorkSpace", TColor::clAppWorkSpace},
                                   {"cl3DLight", TColor::cl3DLight}});
    }

    // Font.* properties; true when `name` is one of them. A height in pixels becomes points on a
    // screen of `pixelsPerInch`.
    bool FontProperty(TFont& font, const std::string& name, const QJsonValue& v, const std::string& where,
                      int pixelsPerInch) const
    {
        if (name == "Font.Name")
            font.Name = Text(v, where);
        else if (name == "Font.Height")
            font.SetHeight(Integer(v, where), pixelsPerInch);
        else if (name == "Font.Color")
            font.Color = Color(v, where);
        else if (name == "Font.Charset") {
            if (Text(v, where) != "DEFAULT_CHARSET")
                Fail(class_.ClassName, where + " supports only DEFAULT_CHARSET");
        } else if (name == "Font.Style") {
            if (!v.isArray())
                Fail(class_.ClassName, where + " needs a list of styles");
            font.Bold = false;
            for (const QJsonValue& style : v.toArray()) {
                if (Text(style, where) != "fsBold")
                    Fail(class_.ClassName, where + " has no style " + Text(style, where));
                font.Bold = true;
            }
        } else
            return false;
        return true;
    }

    void FormProperty(const std::string& name, const QJsonValue& v)
    {
        const std::string where = "property " + name + " of " + form_.Name();
        TFont font = form_.Font();
        // The window's font is taken at the resolution the layout was made at: it keeps its points
        // on every screen, and scaling measures the screen in it.
        if (FontProperty(font, name, v, where, 96))
            form_.SetFont(font);
        else if (name == "Left")
            form_.SetBounds(Integer(v, where), form_.Top(), form_.Width(), form_.Height());
        else if (name == "Top")
            form_.SetBounds(form_.Left(), Integer(v, where), form_.Width(), form_.Height());
        else if (name == "Width")
            form_.SetBounds(form_.Left(), form_.Top(), Integer(v, where), form_.Height());
        else if (name == "Height")
            form_.SetBounds(form_.Left(), form_.Top(), form_.Width(), Integer(v, where));
        else if (name == "Caption")
            form_.SetCaption(Text(v, where));
        else if (name == "Color")
            form_.SetColor(Color(v, where));
        else if (name == "PixelsPerInch")
            pixelsPerInch_ = Integer(v, where);
        else if (name == "TextHeight")
            textHeight_ = Integer(v, where);
        else
            Fail(class_.ClassName, "unknown " + where);
    }

    void ControlProperty(TControl& control, const std::string& className, const std::string& name, const QJsonValue& v)
    {
        const std::string where = "property " + name + " of " + control.Name() + " (" + className + ")";
        auto* label = dynamic_cast<TLabel*>(&control);
        auto* edit = dynamic_cast<TEdit*>(&control);
        auto* button = dynamic_cast<TButton*>(&control);
        TFont font = control.Font();
        // A control's own font keeps its pixel height on the screen, before scaling.
        if (FontProperty(font, name, v, where, ScreenPixelsPerInch()))
            control.SetFont(font);
        else if (name == "Left")
            control.SetLeft(Integer(v, where));
        else if (name == "Top")
            control.SetTop(Integer(v, where));
        else if (name == "Width")
            control.SetWidth(Integer(v, where));
        else if (name == "Height")
            control.SetHeight(Integer(v, where));
        else if (name == "Enabled")
            control.SetEnabled(Boolean(v, where));
        else if (name == "Visible")
            control.SetVisible(Boolean(v, where));
        else if (name == "ParentFont")
            control.SetParentFont(Boolean(v, where));
        else if (name == "Color")
            control.SetColor(Color(v, where));
        else if (name == "ParentColor")
            control.SetParentColor(Boolean(v, where));
        else if (name == "Align")
            control.SetAlign(Enumerated<TAlign>(v, where, {{"alNone", TAlign::alNone}, {"alTop", TAlign::alTop}}));
        else if (name == "TabOrder" && control.CanFocus())
            control.SetTabOrder(Integer(v, where));
        else if (name == "TabStop" && control.CanFocus())
            control.SetTabStop(Boolean(v, where));
        else if (name == "AccessibleName")
            control.SetAccessibleName(Text(v, where));
        else if (name == "Caption" && label)
            label->SetCaption(Text(v, where));
        else if (name == "Alignment" && label)
            label->SetAlignment(Enumerated<TAlignment>(v, where,
                                                       {{"taLeftJustify", TAlignment::taLeftJustify},
                                                        {"taRightJustify", TAlignment::taRightJustify},
                                                        {"taCenter", TAlignment::taCenter}}));
        else if (name == "AutoSize" && label)
            label->SetAutoSize(Boolean(v, where));
        else if (name == "AutoSize" && edit)
            edit->SetAutoSize(Boolean(v, where));
        else if (name == "Text" && edit)
            edit->SetText(Text(v, where));
        else if (name == "Caption" && button)
            button->SetCaption(Text(v, where));
        else if (name == "OnClick" && button)
            button->OnClick = Handler(Text(v, where));
        else
            Fail(class_.ClassName, "unknown " + where);
    }

    TNotifyEvent Handler(const std::string& name) const
    {
        for (const TPublishedMethod& method : class_.Methods)
            if (method.Name == name)
                return method.Bind(form_);
        Fail(class_.ClassName, class_.ClassName + " publishes no handler named " + name);
    }

    TControl* CreateControl(const std::string& className)
    {
        if (className == TLabel::ClassName)
            return new TLabel(&form_);
        if (className == TEdit::ClassName)
            return new TEdit(&form_);
        if (className == TButton::ClassName)
            return new TButton(&form_);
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
        control->SetParent(&form_);
        for (const QJsonValue& pair : Pairs(description.value("properties"), name))
            ControlProperty(*control, className, ToStdString(pair[0].toString()), pair[1]);
        control->InheritFromParent(form_.Font(), form_.Color());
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

    int pixelsPerInch_ = 0;
    int textHeight_ = 0;

private:
    TForm& form_;
    const TFormClass& class_;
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
    loading_ = true;
    if (reader.Text(root.value("class"), "the form's class") != formClass.ClassName)
        Fail(formClass.ClassName, "it describes a form of another class");
    SetName(reader.Text(root.value("object"), "the form's object name"));
    for (const QJsonValue& pair : reader.Pairs(root.value("properties"), Name()))
        reader.FormProperty(ToStdString(pair[0].toString()), pair[1]);
    pixelsPerInch_ = reader.pixelsPerInch_;
    textHeight_ = reader.textHeight_;

    const QJsonValue controls = root.value("controls");
    if (!controls.isUndefined() && !controls.isArray())
        Fail(formClass.ClassName, "\"controls\" needs a list");
    for (const QJsonValue& control : controls.toArray()) {
        if (!control.isObject())
            Fail(formClass.ClassName, "every control needs an object");
        reader.Control(control.toObject());
    }

    loading_ = false;
    for (TControl* control : controls_)
        control->Loaded();
    ScaleToScreen();
    for (TControl* control : controls_)
        if (auto* label = dynamic_cast<TLabel*>(control))
            label->AdjustBounds();
    Realign();
}
