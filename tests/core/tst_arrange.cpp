// The machine's window on a browser's page held upright, on the platform double: the component layer
// alone stacks the layout's columns and sizes the targets for a thumb; a page on its side and a
// desktop keep the layout's places. tests/scenarios/window.json names the pages and the columns.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "FormatSettings.h"
#include "SuiteFiles.h"
#include "U_form.h"

namespace {

const nlohmann::json& Portrait()
{
    static const nlohmann::json portrait = nlohmann::json::parse(SuiteFiles::Window)["portrait"];
    return portrait;
}

using Places = std::map<std::string, Platform::Bounds>;

class Arrangement : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::SetCurrent(&platform);
        FormatSettings::SetDecimalSeparatorFrom(",");
        platform.layouts["TF_Molvendra"] = SuiteFiles::MachineLayout;
    }
    void TearDown() override
    {
        form.reset();
        Platform::SetCurrent(nullptr);
    }
    void Create()
    {
        form.reset(TForm::Create<TF_Molvendra>(nullptr));
        form->Show();
    }
    FakeForm& Window() { return *static_cast<FakeForm*>(form->ClientNative()); }
    // The page turned to another size, as a browser reports it.
    void Turn(int width, int height)
    {
        platform.page = Platform::Extent{width, height};
        Window().Events().ClientResized();
    }
    Places Current() const
    {
        Places places;
        for (int i = 0; i < form->ControlCount(); ++i) {
            const TControl* c = form->Controls(i);
            places[c->Name()] = {c->Left(), c->Top(), c->Width(), c->Height()};
        }
        return places;
    }
    // The places as a desktop window shows them.
    Places Desktop()
    {
        platform.page.reset();
        Create();
        Places places = Current();
        form.reset();
        return places;
    }

    FakeApplication platform;
    std::unique_ptr<TF_Molvendra> form;
};

TEST_F(Arrangement, AnUprightPageStacksTheColumnsForAThumbAndFitsThePage)
{
    const int thumb = Portrait()["thumb"];
    for (const auto& size : Portrait()["pages"]) {
        const int width = size[0], height = size[1];
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        platform.page = Platform::Extent{width, height};
        Create();
        const double zoom = Window().zoom;
        const Places places = Current();
        // In the page's pixels, as it shows each control.
        const auto onPage = [&](const Platform::Bounds& b) {
            return std::vector<double>{b.Left * zoom, b.Top * zoom, (b.Left + b.Width) * zoom, (b.Top + b.Height) * zoom};
        };
        for (int i = 0; i < form->ControlCount(); ++i) {
            const TControl* c = form->Controls(i);
            const std::vector<double> r = onPage(places.at(c->Name()));
            EXPECT_GE(r[0], 0) << c->Name();
            EXPECT_GE(r[1], 0) << c->Name();
            EXPECT_LE(r[2], width) << c->Name();
            EXPECT_LE(r[3], height) << c->Name();
            if (c->CanFocus()) {
                EXPECT_GE(r[2] - r[0], thumb) << c->Name();
                EXPECT_GE(r[3] - r[1], thumb) << c->Name();
            }
            for (int j = i + 1; j < form->ControlCount(); ++j) {
                const std::vector<double> o = onPage(places.at(form->Controls(j)->Name()));
                const bool apart = r[2] <= o[0] || o[2] <= r[0] || r[3] <= o[1] || o[3] <= r[1];
                EXPECT_TRUE(apart) << c->Name() << " overlaps " << form->Controls(j)->Name();
            }
        }
        // The money column wholly above the tray column, and the window as wide as the page.
        int moneyBottom = 0, trayTop = INT_MAX, right = 0;
        for (const auto& name : Portrait()["columns"][0])
            moneyBottom = std::max(moneyBottom, places.at(name).Top + places.at(name).Height);
        for (const auto& name : Portrait()["columns"][1])
            trayTop = std::min(trayTop, places.at(name).Top);
        for (const auto& [name, b] : places)
            if (name != "Label1")
                right = std::max(right, b.Left + b.Width);
        EXPECT_LE(moneyBottom, trayTop);
        EXPECT_GE(right * zoom, width * 0.9);
        EXPECT_GT(zoom, 1);
        form.reset();
    }
}

TEST_F(Arrangement, APageOnItsSideAndTheDesktopKeepTheLayoutsPlaces)
{
    const Places desktop = Desktop();
    // On its side: as the desktop.
    platform.page = Platform::Extent{Portrait()["landscape"][0], Portrait()["landscape"][1]};
    Create();
    EXPECT_EQ(Current(), desktop);
    EXPECT_EQ(Window().zoom, 1);
    // Turned upright and back: stacked, then as it was, fonts included.
    const auto& upright = Portrait()["pages"][0];
    Turn(upright[0], upright[1]);
    EXPECT_NE(Current(), desktop);
    Turn(Portrait()["landscape"][0], Portrait()["landscape"][1]);
    EXPECT_EQ(Current(), desktop);
    EXPECT_EQ(form->Label1->Font().Size, 40);
    // A page at least as wide as the window, upright, keeps its places too.
    Turn(800, 1200);
    EXPECT_EQ(Current(), desktop);
    EXPECT_EQ(Window().zoom, 1);
}

}  // namespace
