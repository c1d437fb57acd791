// Forms: top-level windows whose controls come from a layout description named after the form's
// class, and the table through which a form class publishes the members and handlers a layout may name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"

class QWidget;
class FormWindow;
class TForm;

// One member a layout may fill: its name, the control class it holds, and how to store a control in it.
struct TPublishedField {
    std::string Name;
    std::string ClassName;
    std::function<void(TForm&, TComponent*)> Assign;
};

// One handler a layout may bind to an event: its name and how to bind it to a form object.
struct TPublishedMethod {
    std::string Name;
    std::function<TNotifyEvent(TForm&)> Bind;
};

// What a form class publishes: its name (which is also its layout's), its members and its handlers.
struct TFormClass {
    std::string ClassName;
    std::vector<TPublishedField> Fields;
    std::vector<TPublishedMethod> Methods;
};

template <class Form, class Control>
TPublishedField PublishedField(const char* name, Control* Form::*field)
{
    return {name, Control::ClassName,
            [field](TForm& form, TComponent* control) { static_cast<Form&>(form).*field = static_cast<Control*>(control); }};
}

template <class Form>
TPublishedMethod PublishedMethod(const char* name, void (Form::*method)(TObject*))
{
    return {name, [method](TForm& form) -> TNotifyEvent {
                Form* self = &static_cast<Form&>(form);
                return [self, method](TObject* Sender) { (self->*method)(Sender); };
            }};
}

class TForm : public TComponent {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Creates a form of class F and applies its layout; an error in the layout fails the creation.
    template <class F>
    static F* Create(TComponent* AOwner)
    {
        std::unique_ptr<F> form(new F(AOwner));
        form->ReadLayout(F::Class);
        return form.release();
    }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value);
    // Outer position and size, frame and title bar included, as the layout gives them.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& Value);
    int PixelsPerInch() const { return pixelsPerInch_; }
    int TextHeight() const { return textHeight_; }

    bool Visible() const;
    void Show();
    void Hide();
    void Close();
    // Runs when the window has been closed, by any means.
    std::function<void()> OnClosed;

    // The control that holds the keyboard focus; none while the window itself holds it.
    TControl* ActiveControl() const;
    // Moves the focus from `from` to the next (or previous) enabled control in tab order, wrapping.
    void SelectNext(TControl* from, bool forward);
    bool HadFocusBeforeDeactivation(const TControl* control) const;

    // True while the layout is applied: labels size themselves only once it is complete.
    bool Loading() const { return loading_; }

protected:
    void ReadLayout(const TFormClass& formClass);
    void Renamed() override;

private:
    friend class TControl;
    friend class FormWindow;

    QWidget* ClientWidget() const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ControlBoundsChanged(TControl* control);
    void UpdateTabOrder();
    void FocusWindowItself();
    void FocusFirst();
    void Realign();
    void ApplyOuterBounds();
    void ScaleToScreen();
    std::vector<TControl*> TabList() const;

    FormWindow* window_;
    std::vector<TControl*> controls_;
    std::string caption_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TColor color_ = TColor::clBtnFace;
    TFont font_;
    int pixelsPerInch_ = 0;
    int textHeight_ = 0;
    bool realigning_ = false;
    bool loading_ = false;
};
