#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace korva {

class Settings;

// The five most recently opened or saved company files, FILE1 (most recent) to FILE5 of the
// settings section "2018FILESOPENED", as the File menu shows them.
class RecentFiles : public QObject
{
    Q_OBJECT
public:
    static constexpr int Count = 5;

    explicit RecentFiles(Settings& settings, QObject* parent = nullptr);

    // The five entries as shown; an entry never filled is empty.
    const QStringList& entries() const { return m_entries; }

    // A path already listed moves to the top and the entries above its old place move down one;
    // a new path goes on top and the fifth entry is dropped. Comparison is exact (case-sensitive).
    void AddRecentFile(const QString& path);

    // Reads FILE1 to FILE5 again.
    void refresh();

signals:
    void changed();

private:
    Settings& m_settings;
    QStringList m_entries;
};

} // namespace korva
