#include "gui/dialogs/ReviewDock.h"

#include "core/document/ReturnDocument.h"
#include "core/review/ReviewReturn.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace korva {

namespace {

constexpr int FindingRole = Qt::UserRole + 1; // on a finding's row: its index in the findings
constexpr int KeyRole = Qt::UserRole + 2;     // what identifies the row from one review to the next

QString findingKey(const Finding& f)
{
    return f.code + QLatin1Char('|') + f.place.text() + QLatin1Char('|') + f.message;
}

} // namespace

QTableWidgetItem* findingCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget* newFindingsTable(const QString& name, const QStringList& headings, QWidget* parent)
{
    auto* table = new QTableWidget(0, int(headings.size()), parent);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    return table;
}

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
    m_list = newFindingsTable(tr("Review findings"), {tr("Severity"), tr("Where"), tr("Why")}, body);
    m_list->setObjectName(QStringLiteral("lstReview"));
    layout->addWidget(m_list, 1);
    setWidget(body);
    m_counts->setBuddy(m_list);

    // Enter and a double click both activate a row.
    connect(m_list, &QTableWidget::itemActivated, this, [this](QTableWidgetItem* item) { choose(item->row()); });
    // A row selected through the accessibility interface (a screen reader's or voice input's choice)
    // becomes the current row, the one Enter goes to.
    connect(m_list, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetSelectionRange> ranges = m_list->selectedRanges();
        if (ranges.size() == 1 && ranges.first().topRow() != m_list->currentRow())
            m_list->setCurrentCell(ranges.first().topRow(), 0);
    });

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
    // A floating list is a window of its own: it comes to the front with the keyboard in it.
    activateWindow();
    refresh();
    // The first finding, whichever group it is under, before the list takes the focus: a list without a current
    // row makes its first row (the group's) current as the focus comes in.
    if (m_list->currentRow() < 0 && m_list->rowCount() > 0)
        m_list->setCurrentCell(m_findings.isEmpty() ? 0 : rowOf(0), 0);
    m_list->setFocus(Qt::OtherFocusReason);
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
    const int currentRow = m_list->currentRow();
    const QString current = currentRow >= 0 && m_list->item(currentRow, 0)
                                ? m_list->item(currentRow, 0)->data(KeyRole).toString()
                                : QString();

    const ReviewSummary summary = SummarizeReview(m_findings);
    m_counts->setText(summaryText(summary));
    m_list->setUpdatesEnabled(false);
    m_list->clearSpans();
    m_list->setRowCount(0);
    m_list->setRowCount(int(m_findings.size()) + 3);
    const struct
    {
        Severity severity;
        const char* caption;
        int count;
    } groups[] = {{Severity::Error, "Errors", summary.errors},
                  {Severity::Warning, "Warnings", summary.warnings},
                  {Severity::Reminder, "Reminders", summary.reminders}};
    int row = 0;
    int restore = -1;
    for (const auto& g : groups) {
        // The group's own row: its name and count across the three columns.
        const QString caption = QStringLiteral("%1 (%2)").arg(tr(g.caption)).arg(g.count);
        QTableWidgetItem* heading = findingCell(caption);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setData(KeyRole, caption);
        m_list->setItem(row, 0, heading);
        m_list->setSpan(row, 0, 1, 3);
        if (caption == current)
            restore = row;
        ++row;
        for (int i = 0; i < m_findings.size(); ++i) {
            const Finding& f = m_findings[i];
            if (f.severity != g.severity)
                continue;
            QTableWidgetItem* severity = findingCell(severityName(f.severity));
            severity->setData(FindingRole, i);
            severity->setData(KeyRole, findingKey(f));
            m_list->setItem(row, 0, severity);
            m_list->setItem(row, 1, findingCell(f.place.text()));
            QTableWidgetItem* why = findingCell(f.message);
            why->setToolTip(f.message);
            m_list->setItem(row, 2, why);
            if (restore < 0 && !current.isEmpty() && findingKey(f) == current)
                restore = row;
            ++row;
        }
    }
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    if (restore >= 0)
        m_list->setCurrentCell(restore, 0);
    m_list->setUpdatesEnabled(true);
}

int ReviewDock::rowOf(int finding) const
{
    for (int row = 0; row < m_list->rowCount(); ++row) {
        const QTableWidgetItem* item = m_list->item(row, 0);
        if (item && item->data(FindingRole).isValid() && item->data(FindingRole).toInt() == finding)
            return row;
    }
    return -1;
}

void ReviewDock::choose(int row)
{
    const QTableWidgetItem* item = m_list->item(row, 0);
    if (!item || !item->data(FindingRole).isValid())
        return; // a group's row
    const int i = item->data(FindingRole).toInt();
    if (i >= 0 && i < m_findings.size())
        emit findingChosen(m_findings[i].place);
}

} // namespace korva
