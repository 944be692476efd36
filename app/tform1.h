// The operator's window: export bar, settings panel, device list and message
// list. It owns the settings, the device table and the export run.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devices/current_device.h"
#include "devices/device_table.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/tone.h"
#include "run/run_interfaces.h"
#include "output/line_format.h"
#include "values/language.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;

namespace k19 {

class CheckTable;
class ExportRun;
struct ExportSettings;
struct RunSettings;

// What a file dialog is asked for; the answer is the chosen native path, or
// an empty string when the operator cancels.
struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind;
  QString directory;
  QString fileName;
  QString filter;
  QString defaultSuffix;
};
using FileDialogHook = std::function<QString(const FileDialogRequest&)>;

// A message box the window would show: a question (the answer is yes or no)
// or a fault to acknowledge (the answer is ignored).
struct MessageBoxRequest {
  enum class Kind { Question, Fault };
  Kind kind;
  QString text;
};
using MessageBoxHook = std::function<bool(const MessageBoxRequest&)>;

class TForm1 : public QMainWindow, public RunView, public RunScheduler {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Replaces the modal file dialogs (tests answer them through this).
  void SetFileDialog(FileDialogHook hook);
  // Replaces the modal message boxes of the run's end and of closing.
  void SetMessageBox(MessageBoxHook hook);

  // Creates the export run and connects StartExport, StopExport and the three
  // timers to it. Kept apart so that the window can be built without the run.
  void AttachRun();

  // Window handlers.
  void FormShow();
  void FormClose();
  void ReloadName();
  void SettingClick();
  void CloseSettingClick();
  void BitBtn4Click();
  void OpenBaseClick();
  void TypeExportChange();
  ExportType ChosenExportType() const;
  void DayExportClick();
  void HoureExportClick();
  void StartDateChange();
  void EndDateChange();
  void CheckListBox1Click();
  void SpeedButton1Click();
  void SpeedButton2Click();

  // The chart of list entry `entry` over the export bar's dates, opened at
  // `at` (a day either side) when given (chart_bridge.cpp).
  void ShowChartClick();
  void OpenChart(int entry, std::optional<uint32_t> at = std::nullopt);

  // The data check (check_bridge.cpp): the ticked devices' chosen archives
  // over the export bar's date range, rows in the check window.
  void CheckDataClick();
  CheckTable* DataCheck() const { return checkTable_; }

  // Export run handlers (run_bridge.cpp).
  void StartExportClick();
  void StopExportClick();
  void SelectDevTimer();
  void ReadBaseTimer();
  void WriteBaseExportTimer();

  // The window as the run's view and scheduler.
  void ShowPanelLog() override;
  void ClearMessages() override;
  void AddMessage(const std::string& line) override;
  void ClearControlLog() override;
  void AppendControlLog(const std::string& line) override;
  void SetStatus(const std::string& text) override;
  void SetProgressMax(int64_t max) override;
  void SetProgressPosition(int64_t position) override;
  void SetEnabled(Control control, bool enabled) override;
  void SelectDevice(int index) override;
  void Schedule(std::optional<Timer> next) override;

  const DeviceTable& Table() const { return table_; }
  const std::string& ExportDirectory() const { return exportDir_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildExportPanel();
  void BuildSettingPanel();
  void BuildDeviceView();
  void BuildLogPanel();
  void BuildTimers();
  void BuildCheck();
  void ConnectRules();
  void SetKeyboardOrder();
  void ConnectCheckToChart();

  void RestoreSettings(const ExportSettings& s);
  ExportSettings CurrentSettings() const;
  RunSettings CurrentRunSettings() const;
  void ApplySingleFileRules();
  void ShowDeviceList();
  void AddDeviceItem(const std::string& label, bool ticked);
  void SetAllTicks(bool ticked);
  // Timestamp text, then the message.
  void AddTimedMessage(const std::string& text);
  void FlushRunView();
  void ShowRunProgress(int index);
  int RunDevicesAmong(int count) const;  // of the first `count` entries
  // The chosen path as "Export.ini" keeps it (Windows-1251, no line break);
  // nullopt, said in the message list, when the file cannot keep it.
  std::optional<std::string> KeptPath(const QString& chosen);
  // The date field's text as typed: 11 characters, blanks as spaces.
  std::string DateText(const QLineEdit* field) const;
  QString AskFile(const FileDialogRequest& request);
  bool AskBox(const MessageBoxRequest& request);
  // The end of a run as the operator reads it (app/run_end.cpp): the fault
  // count in the status bar, a database fault in a box.
  void ShowRunEnd();
  bool AskToStopForClose();
  // Database load (app/database_controls.cpp).
  void BuildDatabaseControls(QHBoxLayout* row);
  void ChooseDatabaseClick();
  void RestoreDatabaseSettings();
  void SaveDatabaseSettings();
  std::string DatabaseForRun() const;  // UTF-8 target; empty: no load
  // File format (app/output_controls.cpp).
  void BuildOutputControls(QHBoxLayout* row);
  void RestoreOutputSettings();
  void SaveOutputSettings();
  OutputFormat FormatForRun() const;
  static QString FormatLabel(OutputFormat format);
  // Language (app/window_language.cpp): the language in effect.
  static Language InstallWindowLanguage();
  void BuildLanguageControls(QHBoxLayout* row);
  void SaveLanguageSettings();

  NativeFileSystem fs_;
  SystemClock clock_;
  AlsaTone tone_;
  DeviceTable table_;
  CurrentDevice device_;
  std::unique_ptr<ExportRun> run_;
  FileDialogHook fileDialog_;
  MessageBoxHook messageBox_;
  bool runStarted_ = false;  // a run began and its end is not yet shown

  std::string exportDir_;  // ends with '/' when chosen with BitBtn4
  std::string dirBase_;    // starting directory of the "NetQV.ini" dialog
  Language language_ = kDefaultLanguage;
  char separator_ = '.';
  bool shown_ = false;
  QStringList pendingMessages_;
  QStringList pendingLog_;
  int pendingSelection_ = -1;
  int pendingProgressMax_ = -1;
  int pendingProgress_ = -1;
  int runDevices_ = 0;  // ticked entries the run will export
  QElapsedTimer viewFlushed_;

  // Controls, named as the operator's documents name them.
  QFrame* PanelExport;
  QPushButton* StartExport;
  QPushButton* StopExport;
  QPushButton* CheckData;
  CheckTable* checkTable_;
  QFrame* Panel1;
  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* StartDate;
  QLineEdit* EndDate;
  QRadioButton* AllLog;
  QRadioButton* SelectDate;
  QPushButton* Setting;
  QPushButton* ShowChart;
  QFrame* PanelSetting;
  QCheckBox* DayExport;
  QCheckBox* HoureExport;
  QCheckBox* EditExport;
  QCheckBox* ErrorExport;
  QLineEdit* PatchBase;
  QPushButton* OpenBase;
  QLineEdit* ExportBase;
  QPushButton* BitBtn4;
  QComboBox* TypeExport;
  QCheckBox* Sound;
  QCheckBox* LogSave;
  QCheckBox* LoadDatabase;
  QLineEdit* DatabaseTarget;
  QPushButton* ChooseDatabase;
  QComboBox* OutputFormatBox;
  QComboBox* WindowLanguage;
  // Chosen at start, for the window and the event texts.
  Language windowLanguage_ = kDefaultLanguage;
  char fieldSeparator_ = ',';  // of the UTF-8 CSV, as Export.ini keeps it
  QPushButton* SpeedButton1;
  QPushButton* SpeedButton2;
  QPushButton* CloseSetting;
  QFrame* PanelViewDev;
  QListWidget* CheckListBox1;
  QProgressBar* ProgressExpert1;
  QStatusBar* StatusBar;
  QLabel* RunProgress;  // "устройство i из n", beside the run's status texts
  QLabel* RunFaults;    // "ошибок: n" in red once a run with faults ends
  QFrame* PanelLog;
  QListWidget* adv_comment;
  QPlainTextEdit* MemoLogControlExport;
  QTimer* SelectDev;
  QTimer* ReadBase;
  QTimer* WriteBaseExport;
};

}  // namespace k19
