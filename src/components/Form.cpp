#include "Form.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "ControlRegistry.h"
#include "LayoutReader.h"

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner, nullptr, nullptr, TColor::clBtnFace, false), native_(Platform::Current().CreateForm(*this))
{
    RefreshColor();
}

TForm::~TForm()
{
    // The controls go first, while the window that holds their native controls still exists.
    DestroyComponents();
}

void TForm::SetCaption(const std::string& Value)
{
    caption_ = Value;
    native_->SetCaption(Value);
}

void TForm::ApplyBounds()
{
    native_->SetBounds(Left(), Top(), Width(), Height());
}

void TForm::Renamed()
{
    native_->SetName(Name());
}

void TForm::ColorChanged()
{
    native_->SetColor(Color());
    TWinControl::ColorChanged();
}

bool TForm::Visible() const
{
    return native_->Visible();
}

void TForm::Show()
{
    if (!Visible())
        PlaceOnScreen();
    native_->Show();
}

void TForm::PlaceOnScreen()
{
    const Platform::Bounds area = Platform::Current().WorkArea({Left(), Top(), Width(), Height()});
    if (area.Width <= 0 || area.Height <= 0)
        return;  // no screen to go by
    // Along each axis on its own: back from the far edge as far as needed, never past the near one.
    const auto place = [](int at, int size, int start, int extent) {
        return std::max(start, std::min(at, start + extent - size));
    };
    SetBounds(place(Left(), Width(), area.Left, area.Width), place(Top(), Height(), area.Top, area.Height), Width(),
              Height());
}

void TForm::Hide()
{
    native_->Hide();
}

void TForm::Close()
{
    native_->Close();
}

void TForm::Closed()
{
    if (OnClosed)
        OnClosed();
}

void TForm::FocusWindowItself()
{
    native_->FocusItself();
}

bool TForm::HadFocusBeforeDeactivation(const TControl* control) const
{
    return control && control == focusAtDeactivation_;
}

void TForm::Announce(const std::string& message)
{
    native_->Announce(message);
}

void TForm::Activated()
{
    // The control that held the focus when the window was left gets it back where it still can
    // take it; otherwise the first in tab order does, and where none can, the window keeps it.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (control == focusAtDeactivation_ && control->CanFocus() && control->Enabled() && control->Visible()) {
            control->SetFocus(TFocusReason::Activation);
            return;
        }
    }
    if (!ActiveControl())
        FocusFirst();
}

namespace {

// Where a view of `view` pixels, now at `at`, goes along one direction to show the span from
// `start` of `size` pixels: the least move that shows it whole, or, for a span larger than the
// view, its leading edge, where its caption or text begins.
int ScrolledToShow(int start, int size, int at, int view)
{
    if (start < at || size > view)
        return start;
    if (start + size > at + view)
        return start + size - view;
    return at;
}

}  // namespace

void TForm::EnsureVisible(TControl* control)
{
    const Platform::Bounds view = native_->ContentInView();
    // A window with no room to show anything (minimised) keeps its place.
    if (view.Width <= 0 || view.Height <= 0)
        return;
    const int left = ScrolledToShow(control->Left(), control->Width(), view.Left, view.Width);
    const int top = ScrolledToShow(control->Top(), control->Height(), view.Top, view.Height);
    if (left != view.Left || top != view.Top)
        native_->ScrollTo(left, top);
}

namespace {

// How far a line of the wheel scrolls, in pixels.
constexpr int WheelLine = 8;

}  // namespace

void TForm::WheelTurned(bool sideways, int delta, int perNotch, int linesPerNotch)
{
    long long& rest = wheelRest_[sideways];
    // A turn the other way starts afresh.
    if ((rest < 0 && delta > 0) || (rest > 0 && delta < 0))
        rest = 0;
    const bool byPage = linesPerNotch == Platform::WheelScrollsPage;
    if (delta == 0 || perNotch <= 0 || (linesPerNotch <= 0 && !byPage))
        return;
    // Small turns add up until they make a line: the rest is kept in the platform's units per line.
    rest += static_cast<long long>(delta) * (byPage ? 1 : linesPerNotch);
    const long long steps = std::clamp<long long>(rest / perNotch, -INT_MAX, INT_MAX);
    rest %= perNotch;
    if (steps == 0)
        return;
    const Platform::Bounds view = native_->ContentInView();
    const long long step = byPage ? std::max(sideways ? view.Width : view.Height, 1) : WheelLine;
    // ScrollTo stops at the content's edges.
    const auto moved = [&](int from) { return static_cast<int>(std::clamp<long long>(from + steps * step, INT_MIN, INT_MAX)); };
    if (sideways)
        native_->ScrollTo(moved(view.Left), view.Top);
    else
        native_->ScrollTo(view.Left, moved(view.Top));
}

namespace {

// The smallest target a thumb hits surely, in the page's pixels.
constexpr int ThumbTarget = 44;
// The room left and right of the stacked columns, and below them.
constexpr int StackMargin = 8;

}  // namespace

void TForm::SetContentSize(int width, int height)
{
    native_->SetContentSize(width, height);
    // Stacked, the margins count: the columns lie in the middle of the page.
    if (stacked_)
        Zoom(std::max(width, stackedWidth_), height + StackMargin);
    else
        Zoom(width, height);
}

void TForm::Zoom(int width, int height)
{
    // A phone, or a small window: the whole window, shrunk as one, rather than a part of it to pan
    // over; stacked, as wide as the page. The zoom rounds down to a thousandth so that the window
    // never ends up a fraction larger than the page.
    const std::optional<Platform::Extent> page = native_->PageSize();
    if (!page || width <= 0 || height <= 0 || page->Width <= 0 || page->Height <= 0)
        return;
    double zoom = std::min(static_cast<double>(page->Width) / width, static_cast<double>(page->Height) / height);
    if (!stacked_)
        zoom = std::min(zoom, 1.0);
    native_->SetZoom(zoom == 1 ? 1 : std::max(std::floor(zoom * 1000) / 1000, 0.1));
}

void TForm::Arrange()
{
    if (designed_.empty())
        return;
    const std::optional<Platform::Extent> page = native_->PageSize();
    int designedWidth = 0;
    for (const TDesignedPlace& designed : designed_)
        if (designed.Control->Align() == TAlign::alNone)
            designedWidth = std::max(designedWidth, designed.Place.Left + designed.Place.Width);
    const bool upright = page && page->Width < designedWidth && page->Height > page->Width;
    if (!upright && !stacked_)
        return;
    stacked_ = false;
    for (const TDesignedPlace& designed : designed_) {
        designed.Control->SetLeastHeight(0);
        if (designed.Control->Font() != designed.Font)
            designed.Control->SetFont(designed.Font);
        designed.Control->SetBounds(designed.Place.Left, designed.Place.Top, designed.Place.Width,
                                    designed.Place.Height);
    }
    if (upright)
        Stack(*page);
    for (const TDesignedPlace& designed : designed_)
        designed.Control->AdjustSize();
    for (const TDesignedPlace& designed : designed_)
        designed.Control->Arranged();
}

void TForm::Stack(const Platform::Extent& page)
{
    // The columns are the controls left and right of the widest strip from top to bottom that no
    // control reaches into; without such a strip the layout stays as it is.
    std::vector<const TDesignedPlace*> placed;
    for (const TDesignedPlace& designed : designed_)
        if (designed.Control->Align() == TAlign::alNone)
            placed.push_back(&designed);
    std::sort(placed.begin(), placed.end(),
              [](const TDesignedPlace* a, const TDesignedPlace* b) { return a->Place.Left < b->Place.Left; });
    int split = -1, widest = 0, reach = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Platform::Bounds& place = placed[i]->Place;
        if (i > 0 && place.Left - reach > widest) {
            widest = place.Left - reach;
            split = reach;
        }
        reach = std::max(reach, place.Left + place.Width);
    }
    if (split < 0)
        return;
    struct Column {
        int Left = MaxSize, Top = MaxSize, Right = 0, Bottom = 0;
        std::vector<const TDesignedPlace*> Controls;
    } columns[2];
    for (const TDesignedPlace* designed : placed) {
        Column& column = columns[designed->Place.Left < split ? 0 : 1];
        column.Left = std::min(column.Left, designed->Place.Left);
        column.Top = std::min(column.Top, designed->Place.Top);
        column.Right = std::max(column.Right, designed->Place.Left + designed->Place.Width);
        column.Bottom = std::max(column.Bottom, designed->Place.Top + designed->Place.Height);
        column.Controls.push_back(designed);
    }
    const int designedWidth = std::max(columns[0].Right, columns[1].Right);
    const int width = std::max(columns[0].Right - columns[0].Left, columns[1].Right - columns[1].Left) + 2 * StackMargin;

    // A heading spanning the window keeps its proportion to the narrower content.
    int top = 0, designedTop = 0;
    for (const TDesignedPlace& designed : designed_)
        if (designed.Control->Align() == TAlign::alTop) {
            designedTop += designed.Place.Height;
            TFont font = designed.Font;
            font.Size = BoundedFontSize(MulDiv(font.Size, width, designedWidth));
            designed.Control->SetFont(font);
            const int height = MulDiv(designed.Place.Height, width, designedWidth);
            designed.Control->SetBounds(0, top, width, height);
            top += height;
        }
    // The page is `width` wide at the zoom the page gives: the columns keep the layout's gap above
    // each, and their rows move closer where the page is lower than they need, but no target gets
    // lower or narrower than a thumb's.
    const int gap = std::max(0, std::min(columns[0].Top, columns[1].Top) - designedTop);
    const int room = page.Height * width / page.Width - top - StackMargin;
    const int needed = columns[0].Bottom - columns[0].Top + columns[1].Bottom - columns[1].Top + 2 * gap;
    const int thumb = (ThumbTarget * width + page.Width - 1) / page.Width;
    const int heading = top;
    for (Column& column : columns)
        std::stable_sort(column.Controls.begin(), column.Controls.end(),
                         [](const TDesignedPlace* a, const TDesignedPlace* b) { return a->Place.Top < b->Place.Top; });
    // Closer rows until the whole fits the page, as far as the targets allow.
    for (double rows = std::clamp(static_cast<double>(room) / needed, 0.5, 1.0);; rows -= 0.02) {
        top = heading;
        for (Column& column : columns) {
            top += gap;
            int bottom = top;
            // From the top down: a control that a grown target above it would reach moves below it.
            std::vector<const TControl*> done;
            for (const TDesignedPlace* designed : column.Controls) {
                TControl* control = designed->Control;
                const Platform::Bounds& place = designed->Place;
                const int x = StackMargin + place.Left - column.Left;
                int y = top + static_cast<int>(std::lround((place.Top - column.Top) * rows));
                int w = place.Width, h = place.Height;
                if (control->CanFocus()) {
                    w = std::max(w, thumb);
                    h = std::max(static_cast<int>(std::lround(h * rows)), thumb);
                    control->SetLeastHeight(thumb);
                }
                for (const TControl* above : done)
                    if (above->Left() < x + w && x < above->Left() + above->Width() && y < above->Top() + above->Height())
                        y = above->Top() + above->Height() + 1;
                control->SetBounds(x, y, w, h);
                done.push_back(control);
                bottom = std::max(bottom, y + control->Height());
            }
            top = bottom;
        }
        if (top <= room + heading || rows <= 0.5)
            break;
    }
    stacked_ = true;
    stackedWidth_ = width;
}

int TForm::ContentWidth() const
{
    return native_->ContentWidth();
}

bool TForm::ReadProperty(const std::string& Name, const TPropertyValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text());
    else if (Name == "PixelsPerInch")
        pixelsPerInch_ = Value.Integer(0, MaxSize);
    else if (Name == "TextHeight")
        textHeight_ = Value.Integer(0, MaxFontHeight);
    else if (Name == "AccessibleDisabledHeading")
        spokenPhrases_.Disabled = Value.Text();
    else if (Name == "AccessibleEnabledHeading")
        spokenPhrases_.Enabled = Value.Text();
    else if (Name == "AccessibleReadingOrder")
        readingOrder_ = Value.Texts();
    else
        return ReadAppearance(Name, Value);
    return true;
}

void TForm::Load(const TFormClass& formClass)
{
    std::optional<TLayout> stored = Platform::Current().FormLayout(formClass.ClassName);
    if (!stored)
        LayoutError(formClass.ClassName, "no layout is stored for the class");
    TLayout& layout = *stored;

    // While loading, fonts and colours are only noted and the content is not laid out: each native
    // control gets its final font once, and each label is measured once.
    BeginLoading();
    ApplyLayout(layout, formClass);
    ScaleToScreen();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->Loaded();
    // The texts of one font are measured one after the other: a platform's font engine may set
    // itself up again at each change of font.
    std::vector<TControl*> byFont;
    for (int i = 0; i < ControlCount(); ++i)
        byFont.push_back(Controls(i));
    std::stable_sort(byFont.begin(), byFont.end(), [](const TControl* a, const TControl* b) {
        return std::tie(a->Font().Name, a->Font().Size, a->Font().Bold) < std::tie(b->Font().Name, b->Font().Size, b->Font().Bold);
    });
    for (TControl* control : byFont)
        control->AdjustSize();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->Arranged();
    Loaded();
    LinkCaptions();
    ApplyReadingOrder(formClass.ClassName);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        designed_.push_back({control, {control->Left(), control->Top(), control->Width(), control->Height()},
                             control->Font()});
    }
    Arrange();
    Realign();
}

void TForm::ApplyLayout(TLayout& layout, const TFormClass& formClass)
{
    const std::string& className = formClass.ClassName;
    const std::function<TNotifyEvent(const std::string&)> handler = [&](const std::string& name) {
        for (const TPublishedMethod& method : formClass.Methods)
            if (method.Name == name)
                return method.Bind(*this);
        LayoutError(className, className + " publishes no handler named " + LayoutText(name));
    };
    const auto apply = [&](TControl& control, std::vector<TLayoutProperty>& properties) {
        for (TLayoutProperty& property : properties) {
            property.Value.SetHandlerLookup(&handler);
            if (!control.ReadProperty(property.Name, property.Value))
                LayoutError(className, "unknown " + property.Value.Where());
        }
    };

    // A name taken by another component of the same owner fails as the layout's own error.
    const auto setName = [&](TComponent& component, const std::string& name) {
        const TComponent* owner = component.Owner();
        if (owner && !name.empty() && name != component.Name() && owner->FindComponent(name))
            LayoutError(className, "a component named " + LayoutText(name) + " already exists");
        component.SetName(name);
    };

    setName(*this, layout.Form.Object);
    apply(*this, layout.Form.Properties);

    std::set<std::string> filled;
    for (TLayoutObject& description : layout.Controls) {
        const auto controlClass = std::find_if(ControlClasses().begin(), ControlClasses().end(),
                                               [&](const TControlClass& c) { return c.ClassName == description.ClassName; });
        if (controlClass == ControlClasses().end())
            LayoutError(className, "unknown control class " + LayoutText(description.ClassName));
        // Owned by the form from here on, so that it goes with the form if the layout fails below.
        TControl* control = controlClass->Create(this, this);
        const auto field = std::find_if(formClass.Fields.begin(), formClass.Fields.end(),
                                        [&](const TPublishedField& f) { return f.Name == description.Object; });
        if (field == formClass.Fields.end())
            LayoutError(className, className + " publishes no member named " + LayoutText(description.Object));
        if (field->ClassName != description.ClassName)
            LayoutError(className, "member " + description.Object + " holds a " + field->ClassName + ", not a "
                                       + description.ClassName);
        setName(*control, description.Object);
        field->Assign(*this, control);
        filled.insert(description.Object);
        apply(*control, description.Properties);
        control->InheritFromParent(Font(), Color());
    }
    // Every published member holds its control: a member the layout leaves out would stay null.
    for (const TPublishedField& field : formClass.Fields)
        if (!filled.count(field.Name))
            LayoutError(className, "the layout of " + LayoutText(Name()) + " fills no member named " + field.Name);
}

void TForm::ScaleToScreen()
{
    // The layout was made where "0" in the form's font was TextHeight pixels high; where it measures
    // otherwise, every control and every font of a control's own grows or shrinks in proportion.
    if (pixelsPerInch_ == 0 || textHeight_ == 0)
        return;
    const int measured = Platform::Current().MeasureText(Font(), "0").Height;
    if (measured == textHeight_)
        return;
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ChangeScale(measured, textHeight_);
}

void TForm::LinkCaptions()
{
    bool headed = false;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* value = Controls(i);
        const std::string* shown = value->LabelCaption();
        if (shown && !headed && !caption_.empty() && *shown == caption_) {
            value->Native()->SetHeadingLevel(1);
            headed = true;
        }
        if (value->AccessibleName().empty())
            continue;
        for (int j = 0; j < ControlCount(); ++j) {
            TControl* caption = Controls(j);
            const std::string* text = caption->LabelCaption();
            if (caption == value || !text || text->empty() || *text != value->AccessibleName())
                continue;
            if (shown)
                caption->SetAccessibleHidden(true);
            else
                value->Native()->SetAccessibleLabel(caption->Native());
        }
    }
}

void TForm::ApplyReadingOrder(const std::string& className)
{
    if (readingOrder_.empty())
        return;
    std::vector<Platform::NativeControl*> order;
    std::set<const TControl*> named;
    for (const std::string& name : readingOrder_) {
        const auto* control = dynamic_cast<const TControl*>(FindComponent(name));
        if (!control || control->Parent() != this)
            LayoutError(className, "the reading order names no control " + LayoutText(name));
        if (!named.insert(control).second)
            LayoutError(className, "the reading order names " + LayoutText(name) + " twice");
        order.push_back(control->Native());
    }
    for (int i = 0; i < ControlCount(); ++i)
        if (!named.count(Controls(i)))
            order.push_back(Controls(i)->Native());
    native_->SetReadingOrder(order);
}
