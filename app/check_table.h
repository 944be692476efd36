// The data check's window: runs the check over the archives it is given, a
// few per turn of the event loop, and shows the rows in a sortable table that
// can be copied. Activating a row hands it on (the charts open there).
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "check/data_check.h"
#include "platform/file_system.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTimer;

namespace k19 {

class CheckTable : public QWidget {
  Q_OBJECT

 public:
  // `fs` must outlive the table; the check reads through it on the window's thread.
  explicit CheckTable(FileSystem& fs, QWidget* parent = nullptr);

  // Empties the table and checks `targets` over `range`; the rows appear as
  // the archives are done. A check still running is dropped.
  // Records after `futureAfter` count as from the future.
  void Start(std::vector<CheckTarget> targets, DateRange range,
             uint32_t futureAfter = 0xFFFFFFFFu);
  bool Running() const;
  // The rows done so far, in the order they were checked.
  const std::vector<CheckRow>& Rows() const { return rows_; }
  // The selected rows (every row when none is) as shown, with the header
  // line: tab-separated lines, as spreadsheets paste them. What the copy
  // puts on the clipboard.
  QString SelectionText() const;

 protected:
  // The main window closing takes the check and its window with it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // A row double-clicked or Enter pressed on it: its device-table entry,
  // serial, module marker, archive (ArchiveOf as int) and the device time
  // after which its first gap opens (-1 when it has none).
  void rowActivated(int entry, int serial, const QString& module, int archive,
                    qint64 firstGapAfter);
  // The last archive is done: how many were checked, how many have remarks.
  void finished(int archives, int withRemarks);

 private:
  void Step();
  void AppendRow(const CheckRow& row);
  void ActivateRow(int viewRow);
  void CopySelection();
  size_t RowOf(int viewRow) const;
  void ShowDetails(int viewRow);
  void ChartAtDetail();

  FileSystem& fs_;
  std::vector<CheckTarget> targets_;
  size_t next_ = 0;
  DateRange range_;
  std::vector<CheckRow> rows_;
  uint32_t futureAfter_ = 0xFFFFFFFFu;
  std::vector<KeptFindings> findings_;  // beside rows_
  size_t detailsRow_ = 0;

  QLabel* CheckStatus;
  QTableWidget* CheckRows;
  QListWidget* CheckDetails;
  QPushButton* CheckDetailChart;
  QPushButton* CopyRows;
  QTimer* CheckStep;
};

}  // namespace k19
