// How the sinks' words reach the run's message list and control log: the
// run adds the timestamp and counts the faults.
#pragma once

#include "platform/cp1251.h"
#include "run/export_run.h"
#include "run/run_texts.h"

namespace k19 {

class ExportRun::Reporter : public SinkReport {
 public:
  explicit Reporter(ExportRun& run) : run_(run) {}
  std::string Now() override { return run_.Now(); }
  std::string IsoNow() override { return run_.IsoNow(); }
  Language MessageLanguage() const override { return run_.settings_.language; }
  void Message(const std::string& text) override { run_.AddMessage(text); }
  void Log(const std::string& line) override { run_.Log(line); }
  void Fault(const std::string& message, const std::string& logLine, bool counted) override {
    if (counted) ++run_.outcome_.faults;
    run_.AddFault(message);
    run_.Log(logLine);
  }
  void DatabaseFault(const std::string& fault) override {
    if (run_.databaseFault_.empty()) run_.databaseFault_ = fault;
    Fault(texts::DatabaseError(MessageLanguage()) + W(fault), " error: database " + W(fault),
          true);
  }

 private:
  ExportRun& run_;
};

}  // namespace k19
