// The data check's window: stepping through the archives on a timer, the
// rows as table items that sort by their numbers, and the copy.
#include "app/check_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "app/qt_text.h"
#include "check/check_text.h"
#include "values/device_time.h"

namespace k19 {
namespace {

// Time the check may take in one turn of the event loop: the window answers
// within it even while a large base is checked.
constexpr qint64 kStepBudgetMs = 10;

// How each column shows its field: counts carry their number, so that the
// column sorts by value; the archive by its operator's name.
enum class Shown { Number, Text, Archive };

// The window's columns: those of the command line's CSV (its name ends the
// tooltip) with the device's name after its serial.
struct Column {
  const char* title;
  const char* tip;
  Shown shown;
};
// The texts are translated where they are shown, in CheckTable's context.
constexpr Column kColumns[] = {
    {QT_TRANSLATE_NOOP("k19::CheckTable", "№ прибора"),
     QT_TRANSLATE_NOOP("k19::CheckTable", "Заводской номер прибора (serial)"), Shown::Number},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "прибор"),
     QT_TRANSLATE_NOOP("k19::CheckTable", "Имя прибора из его реестра"), Shown::Text},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "модуль"),
     QT_TRANSLATE_NOOP("k19::CheckTable", "Модуль прибора (module)"), Shown::Text},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "архив"),
     QT_TRANSLATE_NOOP("k19::CheckTable", "Архив (archive)"), Shown::Archive},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "записей"),
     QT_TRANSLATE_NOOP("k19::CheckTable", "Записей в выбранном диапазоне (records)"),
     Shown::Number},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "первая"),
     QT_TRANSLATE_NOOP("k19::CheckTable", "Самое раннее время прибора, без пустых записей (first)"),
     Shown::Text},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "последняя"),
     QT_TRANSLATE_NOOP("k19::CheckTable", "Самое позднее время прибора, без пустых записей (last)"),
     Shown::Text},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "разрывов"),
     QT_TRANSLATE_NOOP("k19::CheckTable",
                       "Разрывов между соседними записями длиннее часа (суток) (gaps)"),
     Shown::Number},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "пропущено ч/сут"),
     QT_TRANSLATE_NOOP("k19::CheckTable",
                       "Пропущено в разрывах: часов в часовом архиве, суток в суточном (missing)"),
     Shown::Number},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "повторов"),
     QT_TRANSLATE_NOOP("k19::CheckTable", "Записей с уже встречавшимся временем (duplicates)"),
     Shown::Number},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "время назад"),
     QT_TRANSLATE_NOOP("k19::CheckTable",
                       "Записей, время которых раньше предыдущей: часы прибора шагнули назад "
                       "(backwards)"),
     Shown::Number},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "счётчик вниз"),
     QT_TRANSLATE_NOOP("k19::CheckTable",
                       "Записей, где нарастающий итог объёма меньше предыдущего (counter_down)"),
     Shown::Number},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "без даты"),
     QT_TRANSLATE_NOOP("k19::CheckTable", "Пустых записей: время прибора не задано (placeholders)"),
     Shown::Number},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "обрыв в конце"),
     QT_TRANSLATE_NOOP("k19::CheckTable", "1: файл кончается неполной записью (partial)"),
     Shown::Number},
    {QT_TRANSLATE_NOOP("k19::CheckTable", "из будущего"),
     QT_TRANSLATE_NOOP("k19::CheckTable",
                       "Записей с временем позже часов компьютера плюс сутки (future)"),
     Shown::Number},
};
// Where AppendRow puts the device's name among the fields CheckFields returns, so that each field
// lines up with its entry of kColumns; it must stay the index of the "прибор" column.
constexpr size_t kNameColumn = 1;

// Indexed by the ArchiveOf value cast to int, so its order must follow that enum.
const char* const kArchiveNames[] = {QT_TRANSLATE_NOOP("k19::CheckTable", "суточный"),
                                     QT_TRANSLATE_NOOP("k19::CheckTable", "часовой"),
                                     QT_TRANSLATE_NOOP("k19::CheckTable", "аварийный"),
                                     QT_TRANSLATE_NOOP("k19::CheckTable", "коррекций")};

// Operators' names of the findings, in the order of FindingKind.
const char* const kFindingNames[] = {QT_TRANSLATE_NOOP("k19::CheckTable", "разрыв"),
                                     QT_TRANSLATE_NOOP("k19::CheckTable", "повтор"),
                                     QT_TRANSLATE_NOOP("k19::CheckTable", "время назад"),
                                     QT_TRANSLATE_NOOP("k19::CheckTable", "счётчик вниз"),
                                     QT_TRANSLATE_NOOP("k19::CheckTable", "пустые записи"),
                                     QT_TRANSLATE_NOOP("k19::CheckTable", "обрыв"),
                                     QT_TRANSLATE_NOOP("k19::CheckTable", "из будущего")};

// The findings a window keeps per archive; the rest are counted.
constexpr size_t kKeptFindings = 500;

// Builds one read-only cell for a column. A count keeps its value as a number in the display role,
// so sorting compares numbers: 10 sorts after 9, not between 1 and 2 as text would. The archive
// column ignores `field` and shows the archive's name.
QTableWidgetItem* Item(Shown shown, const std::string& field, ArchiveOf archive) {
  auto* item = new QTableWidgetItem;
  if (shown == Shown::Archive) {
    item->setText(CheckTable::tr(kArchiveNames[static_cast<int>(archive)]));
  } else if (shown == Shown::Number && !field.empty()) {
    // A zero stays blank, so that the one remark of a row stands out.
    const long long n = std::stoll(field);
    // A zero gets no display data at all, so its text is empty both on screen and in the copy.
    if (n != 0) item->setData(Qt::DisplayRole, QVariant::fromValue(n));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  } else {
    item->setText(ToQ(field));  // an empty count stays empty
  }
  // Without ItemIsEditable the cell cannot be edited, whatever the table's edit triggers.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

// A finding may lack either end: the missing time shows as an ellipsis.
QString ShortTime(const std::optional<uint32_t>& t) {
  return t ? QString::fromStdString(IsoDeviceTime(*t)) : QStringLiteral("…");
}

// The three texts go in one arg() call, so a '%' inside a name or time is never taken for a
// placeholder; the count then fills the one left, %4. A gap with no known start and count 5 reads
// "<name>: … – <to>, 5".
QString FindingText(const CheckFinding& f) {
  return QStringLiteral("%1: %2 – %3, %4")
      .arg(CheckTable::tr(kFindingNames[static_cast<size_t>(f.kind)]), ShortTime(f.from),
           ShortTime(f.to))
      .arg(f.count);
}

}  // namespace

// Qt::Window makes the table a top-level window of its own, though it still belongs to `parent`
// and is deleted with it.
CheckTable::CheckTable(FileSystem& fs, QWidget* parent) : QWidget(parent, Qt::Window), fs_(fs) {
  setObjectName(QStringLiteral("CheckTable"));
  setWindowTitle(tr("Проверка данных"));
  CheckStatus = new QLabel(this);
  CheckStatus->setObjectName(QStringLiteral("CheckStatus"));
  // One column per kColumns entry; headers take their translated title and tooltip from it.
  CheckRows = new QTableWidget(0, static_cast<int>(std::size(kColumns)), this);
  CheckRows->setObjectName(QStringLiteral("CheckRows"));
  for (size_t c = 0; c < std::size(kColumns); ++c) {
    auto* header = new QTableWidgetItem(tr(kColumns[c].title));
    header->setToolTip(tr(kColumns[c].tip));
    CheckRows->setHorizontalHeaderItem(static_cast<int>(c), header);
  }
  // Each column as wide as its texts, the last one taking the rest of the window.
  CheckRows->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  CheckRows->horizontalHeader()->setStretchLastSection(true);
  CheckDetails = new QListWidget(this);
  CheckDetails->setObjectName(QStringLiteral("CheckDetails"));
  CheckDetails->setMaximumHeight(120);
  CheckDetailChart = new QPushButton(tr("График здесь"), this);
  CheckDetailChart->setObjectName(QStringLiteral("CheckDetailChart"));
  // Stays disabled until a finding is selected in the details list (see the currentRowChanged
  // connection below).
  CheckDetailChart->setEnabled(false);
  CheckRows->setSortingEnabled(true);
  CheckRows->setSelectionBehavior(QAbstractItemView::SelectRows);
  CheckRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CheckRows->verticalHeader()->hide();
  CopyRows = new QPushButton(tr("Копировать"), this);
  CopyRows->setObjectName(QStringLiteral("CopyRows"));
  auto* copy = new QAction(CheckRows);
  copy->setShortcut(QKeySequence::Copy);
  // The copy shortcut only acts while the table has focus; Escape below closes from anywhere in
  // the window.
  copy->setShortcutContext(Qt::WidgetShortcut);
  CheckRows->addAction(copy);
  auto* closeWindow = new QAction(this);
  closeWindow->setShortcut(Qt::Key_Escape);
  closeWindow->setShortcutContext(Qt::WindowShortcut);
  addAction(closeWindow);
  // A single-shot timer with zero interval runs Step on the next turn of the event loop; Step
  // restarts it while archives remain, so Running() is true only while another step is pending.
  CheckStep = new QTimer(this);
  CheckStep->setObjectName(QStringLiteral("CheckStep"));
  CheckStep->setSingleShot(true);
  CheckStep->setInterval(0);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CheckStatus, 1);
  buttons->addWidget(CopyRows);
  auto* details = new QHBoxLayout;
  details->addWidget(CheckDetails, 1);
  details->addWidget(CheckDetailChart, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CheckRows, 1);
  layout->addLayout(details);
  layout->addLayout(buttons);
  resize(1000, 400);

  // Lets eventFilter see the main window's Close event.
  if (parent) parent->installEventFilter(this);

  connect(CheckStep, &QTimer::timeout, this, [this] { Step(); });
  connect(copy, &QAction::triggered, this, [this] { CopySelection(); });
  connect(closeWindow, &QAction::triggered, this, &QWidget::close);
  connect(CopyRows, &QPushButton::clicked, this, [this] { CopySelection(); });
  connect(CheckRows, &QTableWidget::cellActivated, this,
          [this](int row, int) { ActivateRow(row); });
  // Gives the view row, which after sorting is not the index into rows_; ShowDetails maps it back
  // through RowOf.
  connect(CheckRows, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int, int) { ShowDetails(row); });
  connect(CheckDetails, &QListWidget::currentRowChanged, this,
          [this](int row) { CheckDetailChart->setEnabled(row >= 0); });
  connect(CheckDetailChart, &QPushButton::clicked, this, [this] { ChartAtDetail(); });
}

bool CheckTable::eventFilter(QObject* watched, QEvent* event) {
  // Stopping the timer first keeps a pending Step from reading more archives after the window is
  // gone. The base call's result is returned, so the Close event still reaches the main window.
  if (watched == parent() && event->type() == QEvent::Close) {
    CheckStep->stop();
    close();
  }
  return QWidget::eventFilter(watched, event);
}

// Stopping the timer drops any step still queued for the previous targets. rows_ and findings_ are
// cleared together, because their indices must stay paired.
void CheckTable::Start(std::vector<CheckTarget> targets, DateRange range, uint32_t futureAfter) {
  CheckStep->stop();
  targets_ = std::move(targets);
  next_ = 0;
  range_ = range;
  futureAfter_ = futureAfter;
  rows_.clear();
  findings_.clear();
  CheckDetails->clear();
  // Only the full range 0..0xFFFFFFFF counts as all dates; any narrower range puts its two ends in
  // the title.
  const bool all = range.start == 0 && range.end == 0xFFFFFFFFu;
  setWindowTitle(all ? tr("Проверка данных: все даты")
                     : tr("Проверка данных: %1 – %2")
                           .arg(QString::fromStdString(IsoDeviceTime(range.start)),
                                QString::fromStdString(IsoDeviceTime(range.end))));
  CheckRows->setRowCount(0);
  // The rows come in the order they are checked until a header is clicked.
  CheckRows->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  CheckStatus->setText(tr("проверено архивов: %1 из %2").arg(0).arg(targets_.size()));
  CheckStep->start();
}

bool CheckTable::Running() const { return CheckStep->isActive(); }

// At least one archive is checked per turn, since the budget is tested after each one. With
// archives taking 4 ms each, a turn does three: 4, 8, then 12 ms, which reaches the 10 ms limit.
void CheckTable::Step() {
  QElapsedTimer spent;
  spent.start();
  // Rows sort once the batch is in, not at every insertion.
  CheckRows->setSortingEnabled(false);
  while (next_ < targets_.size()) {
    // One KeptFindings per archive, pushed just before its row, so findings_[i] belongs to
    // rows_[i]. The callback only touches this newest element, so references to earlier elements
    // are not needed.
    KeptFindings& kept = findings_.emplace_back(kKeptFindings);
    const CheckRequest request{range_, futureAfter_,
                               [&kept](const CheckFinding& f) { kept.Add(f); }};
    // next_ moves on before the check runs, so the status below counts this archive as done.
    AppendRow(CheckArchive(fs_, targets_[next_++], request));
    if (spent.elapsed() >= kStepBudgetMs) break;
  }
  CheckRows->setSortingEnabled(true);
  CheckStatus->setText(tr("проверено архивов: %1 из %2").arg(next_).arg(targets_.size()));
  if (next_ < targets_.size()) {
    CheckStep->start();
    return;
  }
  // Rows with remarks are those that are not Clean(), the same rows AppendRow shades.
  const auto withRemarks =
      std::count_if(rows_.begin(), rows_.end(), [](const CheckRow& r) { return !r.Clean(); });
  // Emitted once, after the last archive. An empty target list still reaches here on the first
  // step and reports 0 and 0.
  emit finished(static_cast<int>(rows_.size()), static_cast<int>(withRemarks));
}

void CheckTable::AppendRow(const CheckRow& row) {
  rows_.push_back(row);
  std::vector<std::string> fields = CheckFields(row);
  // After this insert, fields has one entry per kColumns entry, and the loop below indexes
  // kColumns by field position.
  fields.insert(fields.begin() + kNameColumn, row.source.DeviceName);
  const int at = CheckRows->rowCount();
  CheckRows->insertRow(at);
  for (size_t c = 0; c < fields.size(); ++c) {
    QTableWidgetItem* item = Item(kColumns[c].shown, fields[c], row.source.archive);
    // Rows with something to look at stand out.
    if (!row.Clean()) item->setBackground(QColor(255, 224, 224));
    CheckRows->setItem(at, static_cast<int>(c), item);
  }
  // Which row of rows_ the item stands for, wherever sorting moves it.
  CheckRows->item(at, 0)->setData(Qt::UserRole, QVariant::fromValue(rows_.size() - 1));
}

// Hands the activated row on with its first gap's device time, or -1 when the row has no gap.
void CheckTable::ActivateRow(int viewRow) {
  const QTableWidgetItem* item = CheckRows->item(viewRow, 0);
  if (!item) return;
  const CheckRow& row = rows_.at(item->data(Qt::UserRole).toULongLong());
  emit rowActivated(row.entry, row.source.SerialDevice, ToQ(row.source.ModuleMark),
                    static_cast<int>(row.source.archive),
                    row.firstGapAfter ? static_cast<qint64>(*row.firstGapAfter) : -1);
}

// rows_.size() serves as "no row" when the view row has no item, for instance after the table has
// been emptied.
size_t CheckTable::RowOf(int viewRow) const {
  const QTableWidgetItem* item = CheckRows->item(viewRow, 0);
  return item ? static_cast<size_t>(item->data(Qt::UserRole).toULongLong()) : rows_.size();
}

// The findings of the current row, the first of them kept, the rest counted.
void CheckTable::ShowDetails(int viewRow) {
  CheckDetails->clear();
  detailsRow_ = RowOf(viewRow);
  // detailsRow_ is kept even when it is out of range, so ChartAtDetail then refuses as well.
  if (detailsRow_ >= findings_.size()) return;
  const KeptFindings& kept = findings_[detailsRow_];
  // The list's row numbers match the indices of Kept(); ChartAtDetail relies on this.
  for (const CheckFinding& f : kept.Kept()) CheckDetails->addItem(FindingText(f));
  if (kept.More() > 0) {
    CheckDetails->addItem(
        tr("… и ещё %1 (все: k19export-cli --check --check-details)").arg(kept.More()));
  }
}

// Charts at the selected finding: its start time, or its end when the start is missing, or -1 when
// neither is known.
void CheckTable::ChartAtDetail() {
  const int at = CheckDetails->currentRow();
  if (detailsRow_ >= findings_.size() || at < 0) return;
  const auto& kept = findings_[detailsRow_].Kept();
  // The closing "… и ещё" line lies past the kept findings, so selecting it charts nothing.
  if (static_cast<size_t>(at) >= kept.size()) return;
  const CheckFinding& f = kept[static_cast<size_t>(at)];
  const CheckRow& row = rows_[detailsRow_];
  const std::optional<uint32_t> time = f.from ? f.from : f.to;
  emit rowActivated(row.entry, row.source.SerialDevice, ToQ(row.source.ModuleMark),
                    static_cast<int>(row.source.archive), time ? static_cast<qint64>(*time) : -1);
}

// The header line uses the header items' translated titles. Rows follow the current view order,
// and a row counts as selected by its first cell, which is enough because whole rows are selected
// together.
QString CheckTable::SelectionText() const {
  QStringList lines;
  QStringList header;
  for (int c = 0; c < CheckRows->columnCount(); ++c) {
    header << CheckRows->horizontalHeaderItem(c)->text();
  }
  lines << header.join(QLatin1Char('\t'));
  // Nothing selected: every row.
  const bool all = CheckRows->selectedItems().isEmpty();
  for (int r = 0; r < CheckRows->rowCount(); ++r) {
    if (!all && !CheckRows->item(r, 0)->isSelected()) continue;
    QStringList cells;
    // text() gives a count's number as text; a zero cell has no data and copies as an empty field.
    for (int c = 0; c < CheckRows->columnCount(); ++c) cells << CheckRows->item(r, c)->text();
    lines << cells.join(QLatin1Char('\t'));
  }
  // Each line, the last one included, ends in a newline.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void CheckTable::CopySelection() { QApplication::clipboard()->setText(SelectionText()); }

}  // namespace k19
