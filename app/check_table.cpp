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
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "app/qt_text.h"
#include "check/check_text.h"

namespace k19 {
namespace {

// Time the check may take in one turn of the event loop: the window answers
// within it even while a large base is checked.
constexpr qint64 kStepBudgetMs = 10;

// Operators' names of the columns, in the order of CheckColumns(); the
// column's name in the command line's CSV is its tooltip.
const char* const kHeaders[] = {"№ прибора",    "модуль",   "архив",     "записей",  "первая",
                                "последняя",    "разрывов", "пропущено", "повторов", "назад",
                                "счётчик вниз", "пустых",   "обрыв"};

const char* const kArchiveNames[] = {"суточный", "часовой", "аварийный", "коррекций"};

// How each column shows its field: counts carry their number, so that the
// column sorts by value; the archive by its operator's name.
enum class Shown { Number, Text, Archive };
constexpr Shown kShown[] = {Shown::Number, Shown::Text,   Shown::Archive, Shown::Number,
                            Shown::Text,   Shown::Text,   Shown::Number,  Shown::Number,
                            Shown::Number, Shown::Number, Shown::Number,  Shown::Number,
                            Shown::Number};

static_assert(std::size(kShown) == std::size(kHeaders), "one way of showing per column");

QTableWidgetItem* Item(Shown shown, const std::string& field, ArchiveOf archive) {
  auto* item = new QTableWidgetItem;
  if (shown == Shown::Archive) {
    item->setText(QString::fromUtf8(kArchiveNames[static_cast<int>(archive)]));
  } else if (shown == Shown::Number && !field.empty()) {
    item->setData(Qt::DisplayRole, QVariant::fromValue(std::stoll(field)));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  } else {
    item->setText(ToQ(field));  // an empty count stays empty
  }
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

}  // namespace

CheckTable::CheckTable(FileSystem& fs, QWidget* parent) : QWidget(parent, Qt::Window), fs_(fs) {
  setObjectName(QStringLiteral("CheckTable"));
  setWindowTitle(QStringLiteral("Проверка данных"));
  CheckStatus = new QLabel(this);
  CheckStatus->setObjectName(QStringLiteral("CheckStatus"));
  CheckRows = new QTableWidget(0, static_cast<int>(CheckColumns().size()), this);
  CheckRows->setObjectName(QStringLiteral("CheckRows"));
  for (size_t c = 0; c < CheckColumns().size(); ++c) {
    auto* header = new QTableWidgetItem(QString::fromUtf8(kHeaders[c]));
    header->setToolTip(QString::fromStdString(CheckColumns()[c]));
    CheckRows->setHorizontalHeaderItem(static_cast<int>(c), header);
  }
  CheckRows->setSortingEnabled(true);
  CheckRows->setSelectionBehavior(QAbstractItemView::SelectRows);
  CheckRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CheckRows->verticalHeader()->hide();
  CopyRows = new QPushButton(QStringLiteral("Копировать"), this);
  CopyRows->setObjectName(QStringLiteral("CopyRows"));
  auto* copy = new QAction(CheckRows);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  CheckRows->addAction(copy);
  auto* closeWindow = new QAction(this);
  closeWindow->setShortcut(Qt::Key_Escape);
  closeWindow->setShortcutContext(Qt::WindowShortcut);
  addAction(closeWindow);
  CheckStep = new QTimer(this);
  CheckStep->setObjectName(QStringLiteral("CheckStep"));
  CheckStep->setSingleShot(true);
  CheckStep->setInterval(0);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CheckStatus, 1);
  buttons->addWidget(CopyRows);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CheckRows, 1);
  layout->addLayout(buttons);
  resize(1000, 400);

  if (parent) parent->installEventFilter(this);

  connect(CheckStep, &QTimer::timeout, this, [this] { Step(); });
  connect(copy, &QAction::triggered, this, [this] { CopySelection(); });
  connect(closeWindow, &QAction::triggered, this, &QWidget::close);
  connect(CopyRows, &QPushButton::clicked, this, [this] { CopySelection(); });
  connect(CheckRows, &QTableWidget::cellActivated, this,
          [this](int row, int) { ActivateRow(row); });
}

bool CheckTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Close) {
    CheckStep->stop();
    close();
  }
  return QWidget::eventFilter(watched, event);
}

void CheckTable::Start(std::vector<CheckTarget> targets, DateRange range) {
  CheckStep->stop();
  targets_ = std::move(targets);
  next_ = 0;
  range_ = range;
  rows_.clear();
  CheckRows->setRowCount(0);
  // The rows come in the order they are checked until a header is clicked.
  CheckRows->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  CheckStatus->setText(QStringLiteral("проверено архивов: 0 из %1").arg(targets_.size()));
  CheckStep->start();
}

bool CheckTable::Running() const { return CheckStep->isActive(); }

void CheckTable::Step() {
  QElapsedTimer spent;
  spent.start();
  // Rows sort once the batch is in, not at every insertion.
  CheckRows->setSortingEnabled(false);
  while (next_ < targets_.size()) {
    AppendRow(CheckArchive(fs_, targets_[next_++], range_));
    if (spent.elapsed() >= kStepBudgetMs) break;
  }
  CheckRows->setSortingEnabled(true);
  CheckStatus->setText(
      QStringLiteral("проверено архивов: %1 из %2").arg(next_).arg(targets_.size()));
  if (next_ < targets_.size()) {
    CheckStep->start();
    return;
  }
  CheckRows->resizeColumnsToContents();
  const auto withRemarks =
      std::count_if(rows_.begin(), rows_.end(), [](const CheckRow& r) { return !r.Clean(); });
  emit finished(static_cast<int>(rows_.size()), static_cast<int>(withRemarks));
}

void CheckTable::AppendRow(const CheckRow& row) {
  rows_.push_back(row);
  const std::vector<std::string> fields = CheckFields(row);
  const int at = CheckRows->rowCount();
  CheckRows->insertRow(at);
  for (size_t c = 0; c < fields.size(); ++c) {
    QTableWidgetItem* item = Item(kShown[c], fields[c], row.source.archive);
    // Rows with something to look at stand out.
    if (!row.Clean()) item->setBackground(QColor(255, 224, 224));
    CheckRows->setItem(at, static_cast<int>(c), item);
  }
  // Which row of rows_ the item stands for, wherever sorting moves it.
  CheckRows->item(at, 0)->setData(Qt::UserRole, QVariant::fromValue(rows_.size() - 1));
}

void CheckTable::ActivateRow(int viewRow) {
  const QTableWidgetItem* item = CheckRows->item(viewRow, 0);
  if (!item) return;
  const CheckRow& row = rows_.at(item->data(Qt::UserRole).toULongLong());
  emit rowActivated(row.entry, row.source.SerialDevice, ToQ(row.source.ModuleMark),
                    static_cast<int>(row.source.archive),
                    row.firstGapAfter ? static_cast<qint64>(*row.firstGapAfter) : -1);
}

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
    for (int c = 0; c < CheckRows->columnCount(); ++c) cells << CheckRows->item(r, c)->text();
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void CheckTable::CopySelection() { QApplication::clipboard()->setText(SelectionText()); }

}  // namespace k19
