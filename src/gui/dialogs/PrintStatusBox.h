#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace korva {

// The status box of a print job ("Printing Status"): the client's name centred, the copy and the
// steps under it at the column where "Printing Page 1" stands centred, and Cancel, which takes effect
// before the job's next step. While it shows, it is the only window that takes input. In a batch a
// line above the name tells which file of how many is printing.
class PrintStatusBox : public QDialog
{
    Q_OBJECT
public:
    explicit PrintStatusBox(QWidget* parent = nullptr);

    // The start of a copy: shows the box afresh with the client's name and "Copy " and the number.
    void startCopy(const QString& clientName, int copy);
    // A step's line ("Printing Page 2").
    void addLine(const QString& status);
    // "File 2 of 5" during a batch; empty otherwise.
    void setBatchLine(const QString& text);

    bool cancelled() const { return m_cancelled; }
    void clearCancel() { m_cancelled = false; }

    QString clientName() const;
    // The lines under the name: "Copy  1 ", an empty line, the steps.
    const QStringList& lines() const { return m_lines; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // A copy or a step was shown.
    void lineAdded(const QString& line);

protected:
    void reject() override;

private:
    void showLines();

    QLabel* m_batch = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_steps = nullptr;
    QPushButton* m_cancel = nullptr;
    QStringList m_lines;
    bool m_cancelled = false;
};

} // namespace korva
