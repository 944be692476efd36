// The PostgreSQL of the database benchmarks: the server a connection string
// names, or else a throwaway one started with the tests' script (a Unix
// socket in a directory of its own) and stopped again when the benchmark ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"

class BenchServer {
 public:
  // `given`: a connection string, or empty for a throwaway server.
  BenchServer(const std::string& given, const std::string& name) : dir_(BenchRoot(name)) {
    if (!given.empty()) {
      server_ = given;
      return;
    }
    const std::string start = "bash " K19_PG_SERVER_SCRIPT " start " + dir_;
    started_ = std::system(start.c_str()) == 0;
    if (started_ && std::filesystem::exists(dir_ + "/conninfo")) {
      server_ = "host=" + dir_ + " user=postgres dbname=postgres";
    }
  }
  ~BenchServer() {
    if (started_) std::system(("bash " K19_PG_SERVER_SCRIPT " stop " + dir_).c_str());
  }
  BenchServer(const BenchServer&) = delete;
  BenchServer& operator=(const BenchServer&) = delete;

  // Empty when no server could be started.
  const std::string& conninfo() const { return server_; }

  // A new empty database `name` on the server (an older one of that name is
  // dropped); its connection string.
  std::string FreshDatabase(const std::string& name) const {
    std::system(("psql -q \"" + server_ + "\" -c 'DROP DATABASE IF EXISTS " + name +
                 "' -c 'CREATE DATABASE " + name + "'")
                    .c_str());
    return server_.substr(0, server_.rfind("dbname=")) + "dbname=" + name;
  }

 private:
  std::string dir_;
  std::string server_;
  bool started_ = false;
};
