#include "gui/dialogs/ReviewDock.h"

#include "core/document/ReturnDocument.h"
#include "core/review/ReviewReturn.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace korva {

namespace {

constexpr int FindingRole = Qt::UserRole + 1;

// What identifies a finding from one review to the next.
QString findingKey(const Finding& f)
{
    return f.code + QLatin1Char('|') + f.place.text() + QLatin1Char('|') + f.message;
}

} // namespace

ReviewDock::ReviewDock(ReturnDocument& doc, const Clock* clock, QWidget* parent)
    : QDockWidget(tr("Review Return"), parent), m_doc(doc), m_clock(clock ? *clock : m_systemClock)
{
    setObjectName(QStringLiteral("dockReview"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::RightDockWidgetArea | Qt::LeftDockWidgetArea);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    m_counts = new QLabel(body);
    m_counts->setObjectName(QStringLiteral("lblReviewCounts"));
    layout->addWidget(m_counts);
    m_list = new QTreeWidget(body);
    m_list->setObjectName(QStringLiteral("lstReview"));
    m_list->setAccessibleName(tr("Review findings"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({tr("Severity"), tr("Where"), tr("Why")});
    m_list->setRootIsDecorated(true);
    m_list->setExpandsOnDoubleClick(false); // activating a group row opens or closes it
    m_list->setUniformRowHeights(true);
    m_list->setWordWrap(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);
    setWidget(body);
    m_counts->setBuddy(m_list);

    // Enter and a double click both activate a row.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { choose(item); });

    // What commits a change: a field or grid cell left (the focus moves), a click that marks the
    // return changed (the title follows), a new or loaded return.
    connect(&m_doc, &ReturnDocument::returnReset, this, &ReviewDock::returnEdited);
    connect(&m_doc, &ReturnDocument::returnLoaded, this, &ReviewDock::returnEdited);
    connect(&m_doc, &ReturnDocument::titleChanged, this, &ReviewDock::returnEdited);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Moving about in the list itself changes nothing in the return.
        if (!now || !isAncestorOf(now))
            returnEdited();
    });
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && m_stale)
            refresh();
    });
}

void ReviewDock::open()
{
    show();
    raise();
    refresh();
    m_list->setFocus(Qt::OtherFocusReason);
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = m_list->topLevelItem(0);
        m_list->setCurrentItem(first->childCount() > 0 ? first->child(0) : first);
    }
}

void ReviewDock::returnEdited()
{
    m_stale = true;
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        if (isVisible())
            refresh();
    });
}

void ReviewDock::refresh()
{
    m_stale = false;
    m_findings = ReviewReturn(m_doc.record(), m_clock);
    fill();
}

void ReviewDock::fill()
{
    QString current;
    if (const QTreeWidgetItem* item = m_list->currentItem()) {
        const QVariant index = item->data(0, FindingRole);
        current = index.isValid() ? item->data(1, Qt::UserRole).toString() : item->text(0);
    }

    const ReviewSummary summary = SummarizeReview(m_findings);
    m_counts->setText(summaryText(summary));
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    const struct
    {
        Severity severity;
        const char* caption;
        int count;
    } groups[] = {{Severity::Error, "Errors", summary.errors},
                  {Severity::Warning, "Warnings", summary.warnings},
                  {Severity::Reminder, "Reminders", summary.reminders}};
    QTreeWidgetItem* restore = nullptr;
    for (const auto& g : groups) {
        auto* group = new QTreeWidgetItem(m_list);
        group->setText(0, QStringLiteral("%1 (%2)").arg(tr(g.caption)).arg(g.count));
        group->setFirstColumnSpanned(true);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        if (group->text(0) == current)
            restore = group;
        for (int i = 0; i < m_findings.size(); ++i) {
            const Finding& f = m_findings[i];
            if (f.severity != g.severity)
                continue;
            auto* item = new QTreeWidgetItem(group, {severityName(f.severity), f.place.text(), f.message});
            item->setData(0, FindingRole, i);
            item->setData(1, Qt::UserRole, findingKey(f));
            item->setToolTip(2, f.message);
            if (!restore && !current.isEmpty() && findingKey(f) == current)
                restore = item;
        }
        group->setExpanded(true);
    }
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    if (restore)
        m_list->setCurrentItem(restore);
    m_list->setUpdatesEnabled(true);
}

QTreeWidgetItem* ReviewDock::itemOf(int finding) const
{
    for (int g = 0; g < m_list->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_list->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c) {
            if (group->child(c)->data(0, FindingRole).toInt() == finding)
                return group->child(c);
        }
    }
    return nullptr;
}

void ReviewDock::choose(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QVariant index = item->data(0, FindingRole);
    if (!index.isValid()) {
        item->setExpanded(!item->isExpanded());
        return;
    }
    const int i = index.toInt();
    if (i >= 0 && i < m_findings.size())
        emit findingChosen(m_findings[i].place);
}

} // namespace korva
