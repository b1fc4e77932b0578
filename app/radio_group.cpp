/*
 * Lays out radio buttons in a grid and gives each its list position as its id in an exclusive
 * button group. A selection by the user or by code comes back through the group's toggle signal,
 * which moves the Tab stop and then emits Click. Replacing the items or clearing the selection
 * never checks a button, so neither reaches that step.
 */
#include "app/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace app {

TRadioGroup::TRadioGroup(const QString& caption, int columns, QWidget* parent)
    : QGroupBox(caption, parent),
      columns_(columns < 1 ? 1 : columns),
      grid_(new QGridLayout(this)),
      buttons_(new QButtonGroup(this)) {
    grid_->setContentsMargins(8, 0, 4, 2);
    grid_->setSpacing(0);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // Changing the selection toggles the old item off and the new one on; acting on the second
        // alone gives one Click.
        if (!checked) return;
        TabToCheckedItem();
        emit Click();
    });
}

void TRadioGroup::SetItems(const QStringList& items) {
    for (QRadioButton* item : items_) {
        buttons_->removeButton(item);
        delete item;
    }
    items_.clear();
    const int count = static_cast<int>(items.size());
    // Rounded up: 5 items in 2 columns need 3 rows, so items 0 to 2 fill the first column and 3
    // and 4 the second. With no items rows is 0, but the loop that divides by it does not run.
    const int rows = (count + columns_ - 1) / columns_;
    for (int index = 0; index < count; ++index) {
        auto* item = new QRadioButton(items[index], this);
        buttons_->addButton(item, index);
        grid_->addWidget(item, index % rows, index / rows);
        items_.push_back(item);
    }
    for (int column = 0; column < columns_; ++column) grid_->setColumnStretch(column, 1);
}

int TRadioGroup::ItemCount() const { return static_cast<int>(items_.size()); }

QRadioButton* TRadioGroup::Item(int index) const {
    return index >= 0 && index < ItemCount() ? items_[static_cast<size_t>(index)] : nullptr;
}

// The ids are list positions, and checkedId gives -1 when nothing is checked.
int TRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    if (QRadioButton* item = Item(index)) {
        item->setChecked(true);
    } else {
        ClearSelection();
    }
}

void TRadioGroup::TabToCheckedItem() {
    // Qt lets Tab stop at the item that last had the focus; a group read
    // by keyboard should open at its choice instead.
    const QAbstractButton* checked = buttons_->checkedButton();
    for (QRadioButton* item : items_) {
        const Qt::FocusPolicy policy = item->focusPolicy();
        item->setFocusPolicy(item == checked ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                             : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

void TRadioGroup::ClearSelection() {
    // An exclusive group never lets its last checked button go.
    buttons_->setExclusive(false);
    for (QRadioButton* item : items_) item->setChecked(false);
    buttons_->setExclusive(true);
}

}  // namespace app
