#include "editor/tab_order.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <vector>

namespace qmr {

namespace {

class ChainBuilder {
public:
    std::vector<QWidget*> controls;

    // `w`'s controls in reading order; `w` itself first when it is one.
    void Visit(QWidget* w, bool itself = true) {
        if (seen_.contains(w) || (itself && w->isWindow())) return;
        seen_.insert(w);
        if (itself && (w->focusPolicy() & Qt::TabFocus)) controls.push_back(w);
        if (QLayout* own = w->layout()) VisitLayout(own);
        // Children that no layout places, in the order they sit.
        std::vector<QWidget*> loose;
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            if (child && !child->isWindow() && !seen_.contains(child) && !Placed(child))
                loose.push_back(child);
        }
        std::stable_sort(loose.begin(), loose.end(), [](const QWidget* a, const QWidget* b) {
            return std::make_tuple(a->y(), a->x()) < std::make_tuple(b->y(), b->x());
        });
        for (QWidget* child : loose) Visit(child);
    }

private:
    // A widget that a layout of its parent places is visited through that
    // layout.
    static bool Placed(const QWidget* w) {
        const QWidget* parent = w->parentWidget();
        return parent && parent->layout() && Holds(parent->layout(), w);
    }
    static bool Holds(const QLayout* layout, const QWidget* w) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == w) return true;
            if (item->layout() && Holds(item->layout(), w)) return true;
        }
        return false;
    }

    void VisitLayout(QLayout* layout) {
        std::vector<std::pair<std::tuple<int, int>, QLayoutItem*>> items;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            std::tuple<int, int> at{0, i};
            if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                at = {row, column};
            } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
                int row = 0;
                QFormLayout::ItemRole role{};
                form->getItemPosition(i, &row, &role);
                at = {row, static_cast<int>(role)};
            } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
                const QBoxLayout::Direction d = box->direction();
                if (d == QBoxLayout::RightToLeft || d == QBoxLayout::BottomToTop) at = {0, -i};
            }
            items.push_back({at, item});
        }
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [at, item] : items) {
            if (QWidget* w = item->widget()) Visit(w);
            else if (QLayout* inner = item->layout()) VisitLayout(inner);
        }
    }

    QSet<const QWidget*> seen_;
};

}  // namespace

void OrderTabChain(QWidget* form) {
    if (!form) return;
    ChainBuilder chain;
    chain.Visit(form, false);
    // setTabOrder leaves the chain as it is when `second` already follows
    // `first` round the end of the window's chain (first the window's last
    // control, second its first), so the form would start in the middle:
    // a control kept last for the time being closes that gap.
    QWidget last(form);
    last.setFocusPolicy(Qt::TabFocus);
    for (std::size_t i = 1; i < chain.controls.size(); ++i)
        QWidget::setTabOrder(chain.controls[i - 1], chain.controls[i]);
}

}  // namespace qmr
