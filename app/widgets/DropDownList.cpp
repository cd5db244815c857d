#include "app/widgets/DropDownList.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace korvo {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // activated() is emitted only for the user's choices.
    connect(this, &QComboBox::activated, this, &DropDownList::changedByUser);
}

void DropDownList::setItemIndex(int position)
{
    setCurrentIndex(position >= 0 && position < count() ? position : -1);
}

// The popup takes the box's width; the view's minimum width widens it for an item
// longer than that ("Upper/Right Value" in the 137-pixel Display Select).
void DropDownList::showPopup()
{
    QAbstractItemView* list = view();
    int needed = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        needed += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(needed);
    QComboBox::showPopup();
}

} // namespace korvo
