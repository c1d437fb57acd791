// Forms: top-level windows whose controls come from a layout description named after the form's
// class, and the table through which a form class publishes the members and handlers a layout may name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Control.h"

class TForm;
struct TLayout;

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

class TForm : public TWinControl, protected Platform::FormEvents {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Creates a form of class F and loads its layout; an error in the layout fails the creation.
    template <class F>
    static F* Create(TComponent* AOwner)
    {
        std::unique_ptr<F> form(new F(AOwner));
        form->Load(F::Class);
        return form.release();
    }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value);
    // A form's Left, Top, Width and Height are its window's outer position and size, frame and
    // title bar included.

    // Whether the window is on screen, however it was shown or closed.
    bool Visible() const;
    // Shows the window where it can be used: at its place wherever the whole window fits there on
    // the available area of its screen, otherwise moved the least that brings it inside, and with
    // its top-left corner inside where it is larger.
    void Show();
    void Hide();
    void Close();
    // Runs when the window has been closed, by any means.
    std::function<void()> OnClosed;

    void FocusWindowItself() override;
    bool HadFocusBeforeDeactivation(const TControl* control) const override;
    void Announce(const std::string& message) override;
    Accessibility::Phrases SpokenPhrases() const override { return spokenPhrases_; }
    bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;
    Platform::NativeForm* ClientNative() const override { return native_.get(); }

protected:
    // The loading sequence: begin loading, read the layout, apply it, scale to the screen, loaded,
    // self-size, link the captions, realign.
    void Load(const TFormClass& formClass);
    void ApplyBounds() override;
    void ColorChanged() override;
    void Renamed() override;
    // The window's font is taken at the resolution the layout was made at: it keeps its points on
    // every screen, and scaling measures the screen in it.
    int FontPixelsPerInch() const override { return 96; }
    void EnsureVisible(TControl* control) override;
    void SetContentSize(int width, int height) override;
    int ContentWidth() const override;

    // The native window's events.
    void ClientResized() override
    {
        Arrange();
        Realign();
    }
    void Activated() override;
    void Deactivated() override { focusAtDeactivation_ = ActiveControl(); }
    bool WindowKeyPressed(const Platform::KeyStroke& stroke) override { return DialogKey(nullptr, stroke); }
    void WheelTurned(bool sideways, int delta, int perNotch, int linesPerNotch) override;
    void Closed() override;
    // Moved or resized by the user or the desktop: the form's bounds stay true to the window.
    void BoundsChanged(const Platform::Bounds& outer) override
    {
        UpdateBounds(outer.Left, outer.Top, outer.Width, outer.Height);
    }

private:
    void ApplyLayout(TLayout& layout, const TFormClass& formClass);
    void ScaleToScreen();
    // A page upright and narrower than the layout (a phone held in the hand) shows the layout's
    // two columns one above the other, each as wide as the page, with targets for a thumb; any
    // other page and every desktop window keep the layout's own places.
    void Arrange();
    void Stack(const Platform::Extent& page);
    // The zoom that fits the content to the page: never above 1, but where it is stacked.
    void Zoom(int width, int height);
    void PlaceOnScreen();
    // A label announced with the caption beside it ("Sorte: Cola") stands in for that caption
    // label, which leaves the screen reader's tree: reading the window says each caption once. A
    // control named as a label reads is labelled by that label; the label that shows the window's
    // caption is the window's heading.
    void LinkCaptions();
    // Hands the layout's reading order to the window: the controls named, then the others.
    void ApplyReadingOrder(const std::string& className);

    std::unique_ptr<Platform::NativeForm> native_;
    std::string caption_;
    // The layout's PixelsPerInch and TextHeight: where it was made, "0" in the form's font was
    // TextHeight pixels high; scaling to the screen compares that with the height measured here.
    int pixelsPerInch_ = 0;
    int textHeight_ = 0;
    // Compared only: the control that held the focus when the window was last deactivated.
    const TControl* focusAtDeactivation_ = nullptr;
    // The layout's headings of what a click made usable and unusable.
    Accessibility::Phrases spokenPhrases_;
    // The names of the controls in the order a screen reader reads them, as the layout gives it.
    std::vector<std::string> readingOrder_;
    // Each control's place and font as the layout gave them, once loaded.
    struct TDesignedPlace {
        TControl* Control;
        Platform::Bounds Place;
        TFont Font;
    };
    std::vector<TDesignedPlace> designed_;
    bool stacked_ = false;
    int stackedWidth_ = 0;
    // What the wheel turned but did not yet scroll, in the platform's units times lines; down, sideways.
    long long wheelRest_[2] = {0, 0};
};
