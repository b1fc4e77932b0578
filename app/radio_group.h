// A captioned group of radio buttons laid out in a grid of a given number of
// columns, filled column by column. Exactly one item, or none (ItemIndex -1),
// is selected. Click is emitted whenever an item becomes selected, whether
// the user clicked it or code set ItemIndex; choosing the selected item again
// or clearing the selection emits nothing. Tab stops at the selected item.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace app {

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QString& caption, int columns, QWidget* parent = nullptr);

    // Replaces the items; the selection becomes -1.
    void SetItems(const QStringList& items);
    int ItemCount() const;
    QRadioButton* Item(int index) const;

    int ItemIndex() const;
    // An index outside 0 .. ItemCount() - 1 clears the selection.
    void SetItemIndex(int index);

signals:
    void Click();

private:
    void ClearSelection();
    void TabToCheckedItem();

    int columns_;
    QGridLayout* grid_;
    QButtonGroup* buttons_;
    std::vector<QRadioButton*> items_;
};

}  // namespace app
