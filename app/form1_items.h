// The items of the windows' radio groups, by what each selects, and the
// group that reads and sets its selection in those names. Each kind of group
// has its own item type, so an item of one group cannot select, or be
// compared with, an item of another: that does not compile.
//
// A group with nothing selected reads as an item no enumerator names (its
// index, -1); so does an index past the items. Every switch over items meets
// such a value in its default.
#pragma once

#include <QStringList>
#include <type_traits>

#include "app/radio_group.h"

namespace app {

// FromBaseGrp, ToBase1Grp, ToBase2Grp and the compare window's two base
// groups: the base, and with it the digit alphabet, that each item selects.
enum class TBaseItem { Base2, Base8, Base10, Base16, Base256 };
// SourceGrp: the text a run converts.
enum class TSourceItem { UserInput, CurrentRandom, CurrentOutput };
// OpsGrp: one conversion step, or a second one on to output base 2.
enum class TOpsItem { OneStep, TwoSteps };
// CodeGrp: the routine under test.
enum class TCodeItem { Function, Method, Fast };

// A radio group whose items are the enumerators of TItem, in order. The plain
// indexes of TRadioGroup stay for code that walks the items.
template <typename TItem>
class TItemGroup : public TRadioGroup {
    static_assert(std::is_enum_v<TItem>);

public:
    TItemGroup(const QString& caption, int columns, QWidget* parent = nullptr)
        : TRadioGroup(caption, columns, parent) {}

    TItem Selected() const { return static_cast<TItem>(ItemIndex()); }
    void Select(TItem item) { SetItemIndex(static_cast<int>(item)); }
};

// A group of the given items, the captions in TItem's order, with one
// selected.
template <typename TItem>
TItemGroup<TItem>* NewItemGroup(const QString& caption, int columns, const QStringList& items,
                                TItem selected, QWidget* parent = nullptr) {
    auto* group = new TItemGroup<TItem>(caption, columns, parent);
    group->SetItems(items);
    group->Select(selected);
    return group;
}

// A base group: the five base items in one row, each captioned with its
// base.
inline TItemGroup<TBaseItem>* NewBaseGroup(const QString& caption, TBaseItem selected,
                                           QWidget* parent = nullptr) {
    return NewItemGroup(caption, 5, {"2", "8", "10", "16", "256"}, selected, parent);
}

}  // namespace app
