// The layouts the programs carry as code give exactly what ReadLayout reads from their text.
#include <gtest/gtest.h>

#include <string>

#include "LayoutReader.h"
#include "SuiteFiles.h"

namespace {

const SuiteFiles::CarriedLayout* Carried(const std::string& file)
{
    for (const SuiteFiles::CarriedLayout& layout : SuiteFiles::CarriedLayouts)
        if (file == layout.file)
            return &layout;
    return nullptr;
}

void ExpectSame(const TLayoutObject& made, const TLayoutObject& read)
{
    EXPECT_EQ(made.Object, read.Object);
    EXPECT_EQ(made.ClassName, read.ClassName);
    ASSERT_EQ(made.Properties.size(), read.Properties.size()) << read.Object;
    for (std::size_t i = 0; i < read.Properties.size(); ++i) {
        EXPECT_EQ(made.Properties[i].Name, read.Properties[i].Name) << read.Object << ", property " << i;
        EXPECT_TRUE(made.Properties[i].Value == read.Properties[i].Value) << read.Properties[i].Value.Where();
        EXPECT_EQ(made.Properties[i].Value.Where(), read.Properties[i].Value.Where());
    }
}

}  // namespace

TEST(CarriedLayouts, AsCodeTheSameAsReadFromTheirText)
{
    for (const SuiteFiles::CarriedLayout& layout : SuiteFiles::CarriedLayouts) {
        SCOPED_TRACE(layout.file);
        if (!layout.make)
            continue;
        const TLayout made = layout.make();
        const TLayout read = ReadLayout(layout.className, std::string(layout.text));
        ExpectSame(made.Form, read.Form);
        ASSERT_EQ(made.Controls.size(), read.Controls.size());
        for (std::size_t i = 0; i < read.Controls.size(); ++i)
            ExpectSame(made.Controls[i], read.Controls[i]);
        EXPECT_TRUE(made == read);
    }
}

// Those every build carries; the application suite's are carried where it is built.
TEST(CarriedLayouts, TheMachineAndEveryValueKindAreCode)
{
    for (const char* file : {"U_form.json", "TF_Values.json", "TF_Molvendra_broken.json"}) {
        const SuiteFiles::CarriedLayout* layout = Carried(file);
        ASSERT_NE(layout, nullptr) << file;
        EXPECT_NE(layout->make, nullptr) << file << " stays text";
    }
    const TLayout values = Carried("TF_Values.json")->make();
    EXPECT_EQ(values.Form.Properties.size(), 12u);
    EXPECT_EQ(values.Controls.size(), 4u);
}

// Numbers that are not plain whole ones within an int are left to the reader, which tells them apart.
TEST(CarriedLayouts, NumbersBeyondPlainWholeOnesStayText)
{
    const SuiteFiles::CarriedLayout* layout = Carried("TF_Text.json");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->make, nullptr);
}
