// The radio group: one selected item, Click on every change of selection.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "app/radio_group.h"

namespace apptest {
namespace {

class RadioGroupTest : public ::testing::Test {
protected:
    RadioGroupTest() : group("Bases", 2) {
        group.SetItems({"a", "b", "c"});
        group.resize(200, 80);
        group.show();
    }
    app::TRadioGroup group;
};

TEST_F(RadioGroupTest, StartsWithNothingSelected) {
    EXPECT_EQ(group.ItemCount(), 3);
    EXPECT_EQ(group.ItemIndex(), -1);
}

TEST_F(RadioGroupTest, ClickFollowsEveryChangeFromCodeOrUser) {
    QSignalSpy clicks(&group, &app::TRadioGroup::Click);
    group.SetItemIndex(1);
    EXPECT_EQ(clicks.count(), 1);
    group.SetItemIndex(1);  // no change, no click
    EXPECT_EQ(clicks.count(), 1);
    // On the indicator: a radio button answers clicks on its indicator and text.
    QTest::mouseClick(group.Item(2), Qt::LeftButton, {}, QPoint(6, group.Item(2)->height() / 2));
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(group.Item(1)->isChecked());
}

TEST_F(RadioGroupTest, AnIndexOutsideTheItemsClearsTheSelection) {
    group.SetItemIndex(0);
    for (const int index : {-1, 3}) {
        group.SetItemIndex(index);
        EXPECT_EQ(group.ItemIndex(), -1);
        group.SetItemIndex(0);
    }
    EXPECT_EQ(group.Item(5), nullptr);
}

TEST_F(RadioGroupTest, ItemsFillColumnByColumn) {
    // Three items in two columns: a and b down the first, c in the second.
    EXPECT_EQ(group.Item(0)->x(), group.Item(1)->x());
    EXPECT_LT(group.Item(0)->y(), group.Item(1)->y());
    EXPECT_GT(group.Item(2)->x(), group.Item(0)->x());
    EXPECT_EQ(group.Item(2)->y(), group.Item(0)->y());
}

TEST_F(RadioGroupTest, NewItemsReplaceTheOldAndClearTheSelection) {
    group.SetItemIndex(2);
    group.SetItems({"x", "y"});
    EXPECT_EQ(group.ItemCount(), 2);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.Item(1)->text(), "y");
}

}  // namespace
}  // namespace apptest
