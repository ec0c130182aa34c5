// PostAuditResults of a machine with 300 devices and 1,500 installed programs through proxy,
// HTTP on 127.0.0.1, host, server library and service: its first post, an unchanged re-post, a
// re-post with 500 programs more, and first posts of different machines by 1 and 4 posters at
// once; first posts of 1,500 and of 10,000 programs whose products are new to the catalogue;
// beside bare libpq writing the same rows one statement each in one transaction, and, set-based,
// one statement per table (at both sizes, the products new), and reading the stored machine back; and the first post with the tables' write-generation triggers switched
// off. The database is new and PostgreSQL never analyses it (the automatic analysis is off): only
// the system's own statistics refreshes run. The process CPU time is the layer's own (the database
// runs apart; "pg_cpu_ms_per_post" is what its sessions spent on a first post); "round_trips" counts
// the statements the database received for one post. Run
// under scripts/with-postgres, with --benchmark_repetitions=3 for medians.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include <libpq-fe.h>

#include "bench/service/bench_service.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr int kPlainDevices = 220;
constexpr int kDisks = 40;
constexpr int kAdapters = 20;
constexpr int kVideo = 10;
constexpr int kProcessors = 10;  // 300 devices in all
constexpr int kInstalls = 1'500;
constexpr int kMoreInstalls = 500;
constexpr int kManyInstalls = 10'000;

// `products` prefixes the product names: an empty one names the products every machine shares.
std::unique_ptr<contract::TMachineAudit> Audit(const std::string& name, int installs,
                                               const std::string& products = "") {
  auto audit = std::make_unique<contract::TMachineAudit>();
  audit->MachineName = name;
  audit->OperatingSystem->Description = "Linux";
  auto device = [](contract::TPNPDevice& item, const std::string& type, int n) {
    item.WmiId = type + "\\" + std::to_string(n);
    item.Description = type + " " + std::to_string(n);
    item.DeviceType = type;
  };
  for (int n = 0; n < kPlainDevices; ++n) device(audit->PNPDevices->Add(), "qmPNPDevices", n);
  for (int n = 0; n < kDisks; ++n) {
    contract::TDisk& disk = audit->Disks->Add();
    device(disk, "qmDisks", n);
    disk.DiskSize = 1'000'000'000LL * (n + 1);
  }
  for (int n = 0; n < kAdapters; ++n) device(audit->NetworkAdapters->Add(), "qmNetworkAdapters", n);
  for (int n = 0; n < kVideo; ++n) device(audit->VideoControllers->Add(), "qmVideoControllers", n);
  for (int n = 0; n < kProcessors; ++n) {
    contract::TProcessor& cpu = audit->Processors->Add();
    device(cpu, "qmProcessors", n);
    cpu.MaxClockSpeed = 3000;
  }
  for (int n = 0; n < installs; ++n) {
    contract::TSoftwareInstall& install = audit->Software->Add();
    install.WmiId = "program-" + std::to_string(n);
    install.Description = products + "Program " + std::to_string(n % 1'200);  // some products installed twice
    install.SpecificVersion = std::to_string(n % 7) + ".0";
    install.Publisher = "Publisher " + std::to_string(n % 40);
  }
  return audit;
}

// Before the database is made: PostgreSQL's automatic analysis stays off for the run.
struct NeverAnalysed {
  NeverAnalysed() {
    QueryValue("postgres", "ALTER SYSTEM SET autovacuum = off");
    QueryValue("postgres", "SELECT pg_reload_conf()");
  }
};

struct Scene : NeverAnalysed, BenchService {
  Scene() {
    ServiceClient client(host.Url());
    std::unique_ptr<contract::TUser> user;
    if (client->Logon(contract::TSessionType::stWindows, "Admin", "pw", 0, user) != TResultCode::VEX_RESULT_OK) {
      throw std::runtime_error("logon refused");
    }
    token = user->AuthenticationCode;
    // The products and publishers exist from here on, as they do on a site audited before.
    contract::TMachineExistsResult found{};
    if (client->PostAuditResults(token, Audit(NewName(), kInstalls + kMoreInstalls).get(), found) !=
        TResultCode::VEX_RESULT_OK) {
      throw std::runtime_error("warm-up post refused");
    }
  }
  std::string token;
  std::atomic<int> machines{0};
  std::string NewName() { return "bench-" + std::to_string(machines++); }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Post(ServiceClient& client, const contract::TMachineAudit& audit, benchmark::State& state) {
  contract::TMachineExistsResult found{};
  if (client->PostAuditResults(TheScene().token, &audit, found) != TResultCode::VEX_RESULT_OK) {
    state.SkipWithError("post refused");
  }
}

// The processor time, in ms, that the catalog's sessions have used so far, read from /proc: the
// cluster runs on this machine, and what PostgreSQL spends on a post is no part of this process's.
double DatabaseCpuMs() {
  const std::string pids = QueryValue(TheScene().catalog,
                                      "SELECT string_agg(pid::text, ' ') FROM pg_stat_activity"
                                      " WHERE datname = current_database() AND pid <> pg_backend_pid()");
  std::istringstream list(pids);
  double ticks = 0;
  for (std::string pid; list >> pid;) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    std::getline(stat, line);
    // After the command name in parentheses: state is field 3, utime and stime fields 14 and 15.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skipped;
    for (int n = 3; n <= 13; ++n) fields >> skipped;
    double user = 0, system = 0;
    if (fields >> user >> system) ticks += user + system;
  }
  return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The statements the cluster logs while `work` runs (log_statement is on only meanwhile).
long StatementsOf(const std::function<void()>& work) {
  const std::string& catalog = TheScene().catalog;
  const std::string log = std::string(std::getenv("PGHOST")) + "/server.log";
  auto log_size = [&] { return static_cast<long>(std::ifstream(log, std::ios::ate | std::ios::binary).tellg()); };
  auto set_logging = [&](const char* value) {
    QueryValue(catalog, std::string("ALTER SYSTEM SET log_statement = '") + value + "'");
    QueryValue(catalog, "SELECT pg_reload_conf()");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every backend takes the new setting
  };
  set_logging("all");
  const long from = log_size();
  work();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long to = log_size();
  set_logging("none");
  std::ifstream in(log, std::ios::binary);
  in.seekg(from);
  std::string text(static_cast<std::size_t>(to - from), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  long count = 0;
  for (const char* mark : {"LOG:  statement: ", "LOG:  execute "}) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) ++count;
  }
  return count;
}

void BM_FirstPostOverHttp(benchmark::State& state) {
  Scene& scene = TheScene();
  ServiceClient client(scene.host.Url());
  const double database_cpu = state.thread_index() == 0 ? DatabaseCpuMs() : 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto audit = Audit(scene.NewName(), kInstalls);
    state.ResumeTiming();
    Post(client, *audit, state);
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) {
    // Every poster's posts, on whichever sessions served them.
    state.counters["pg_cpu_ms_per_post"] =
        (DatabaseCpuMs() - database_cpu) / static_cast<double>(state.iterations() * state.threads());
    const auto audit = Audit(scene.NewName(), kInstalls);
    state.counters["round_trips"] = static_cast<double>(StatementsOf([&] { Post(client, *audit, state); }));
  }
}
BENCHMARK(BM_FirstPostOverHttp)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A machine of 1,500 or 10,000 programs, each post's products new to the catalogue, which grows
// by them: the same work at two sizes.
void BM_FirstPostNewProductsOverHttp(benchmark::State& state) {
  Scene& scene = TheScene();
  ServiceClient client(scene.host.Url());
  for (auto _ : state) {
    state.PauseTiming();
    const std::string name = scene.NewName();
    const auto audit = Audit(name, static_cast<int>(state.range(0)), name + " ");
    state.ResumeTiming();
    Post(client, *audit, state);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FirstPostNewProductsOverHttp)
    ->Arg(kInstalls)
    ->Arg(kManyInstalls)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The tables' write-generation triggers, switched for every table at once.
void SetGenerations(const std::string& mode) {
  QueryValue(TheScene().catalog,
             "DO $$ DECLARE t regclass; BEGIN FOR t IN SELECT tgrelid FROM pg_trigger WHERE tgname = "
             "'qmtablegeneration' LOOP EXECUTE format('ALTER TABLE %s " + mode +
                 " TRIGGER qmTableGeneration', t); END LOOP; END $$");
}

// The first post again with the triggers off: what the generations cost a post.
void BM_FirstPostWithoutGenerationsOverHttp(benchmark::State& state) {
  if (state.thread_index() == 0) SetGenerations("DISABLE");
  BM_FirstPostOverHttp(state);
  if (state.thread_index() == 0) SetGenerations("ENABLE");
}
BENCHMARK(BM_FirstPostWithoutGenerationsOverHttp)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_UnchangedRepostOverHttp(benchmark::State& state) {
  Scene& scene = TheScene();
  ServiceClient client(scene.host.Url());
  const auto audit = Audit(scene.NewName(), kInstalls);
  Post(client, *audit, state);
  for (auto _ : state) Post(client, *audit, state);
  state.counters["round_trips"] = static_cast<double>(StatementsOf([&] { Post(client, *audit, state); }));
}
BENCHMARK(BM_UnchangedRepostOverHttp)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_RepostWith500MoreOverHttp(benchmark::State& state) {
  Scene& scene = TheScene();
  ServiceClient client(scene.host.Url());
  auto round = [&](bool timed) {
    const std::string name = scene.NewName();
    const auto before = Audit(name, kInstalls);
    const auto after = Audit(name, kInstalls + kMoreInstalls);
    Post(client, *before, state);
    if (!timed) return static_cast<double>(StatementsOf([&] { Post(client, *after, state); }));
    state.ResumeTiming();
    Post(client, *after, state);
    state.PauseTiming();
    return 0.0;
  };
  for (auto _ : state) {
    state.PauseTiming();
    round(true);
    state.ResumeTiming();
  }
  state.counters["round_trips"] = round(false);
}
BENCHMARK(BM_RepostWith500MoreOverHttp)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Bare libpq: the rows of a first post, one statement each, in one transaction.
class Bare {
 public:
  Bare() {
    const char* keywords[] = {"dbname", nullptr};
    const char* values[] = {TheScene().catalog.c_str(), nullptr};
    connection_ = PQconnectdbParams(keywords, values, 1);
  }
  ~Bare() { PQfinish(connection_); }
  std::string Run(const std::string& sql, std::initializer_list<std::string> params, benchmark::State& state) {
    std::vector<const char*> texts;
    for (const std::string& param : params) texts.push_back(param.c_str());
    PGresult* result = PQexecParams(connection_, sql.c_str(), static_cast<int>(texts.size()), nullptr, texts.data(),
                                    nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(result));
    std::string first = PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
    return first;
  }

 private:
  PGconn* connection_;
};

void WriteBare(Bare& db, const contract::TMachineAudit& audit, benchmark::State& state) {
  db.Run("BEGIN", {}, state);
  const std::string machine = db.Run("INSERT INTO qmMachines (MachineName, AuditMethod) VALUES ($1, 3) RETURNING Id",
                                     {audit.MachineName}, state);
  const std::string device =
      "INSERT INTO qmPNPDevices (MachineId, IsAudited, Description, WmiId, DeviceType) "
      "VALUES ($1, 1, $2, $3, $4) RETURNING Id";
  auto device_rows = [&](const auto& list) {
    for (int i = 0; i < list.Count(); ++i) {
      const auto* item = list.GetItem(i);
      db.Run(device, {machine, item->Description, item->WmiId, item->DeviceType}, state);
    }
  };
  for (int i = 0; i < audit.Disks->Count(); ++i) {
    const auto* item = audit.Disks->GetItem(i);
    db.Run("WITH d AS (" + device + ") INSERT INTO qmDisks (PNPDeviceId, DiskSize) SELECT d.Id, $5 FROM d",
           {machine, item->Description, item->WmiId, item->DeviceType, std::to_string(item->DiskSize)}, state);
  }
  device_rows(*audit.PNPDevices);
  device_rows(*audit.NetworkAdapters);
  device_rows(*audit.VideoControllers);
  device_rows(*audit.Processors);
  for (int i = 0; i < audit.Software->Count(); ++i) {
    const auto* item = audit.Software->GetItem(i);
    std::string product = db.Run("SELECT Id FROM qmSoftware WHERE Product = $1 AND Version = $2 AND IsArchived = 0",
                                 {item->Description, item->SpecificVersion}, state);
    if (product.empty()) {
      product = db.Run("INSERT INTO qmSoftware (Product, Version) VALUES ($1, $2) RETURNING Id",
                       {item->Description, item->SpecificVersion}, state);
    }
    db.Run(
        "INSERT INTO qmMachinesSoftware (MachineId, IsAudited, Description, WmiId, SoftwareId) "
        "VALUES ($1, 1, $2, $3, $4)",
        {machine, item->Description, item->WmiId, product}, state);
  }
  db.Run("COMMIT", {}, state);
}

// A text array literal of `values`, each quoted.
std::string ArrayLiteral(const std::vector<std::string>& values) {
  std::string literal = "{";
  for (const std::string& value : values) {
    if (literal.size() > 1) literal += ',';
    literal += '"';
    for (char c : value) {
      if (c == '"' || c == '\\') literal += '\\';
      literal += c;
    }
    literal += '"';
  }
  return literal + "}";
}

// Bare libpq, set-based: the rows of a first post in one statement per table (the disks with their
// devices), each row's values sent as arrays, in one transaction.
void WriteBareSetBased(Bare& db, const contract::TMachineAudit& audit, benchmark::State& state) {
  std::vector<std::string> descriptions, wmi_ids, types, disk_ids, disk_sizes;
  auto add_devices = [&](const auto& list) {
    for (int i = 0; i < list.Count(); ++i) {
      const auto* item = list.GetItem(i);
      descriptions.push_back(item->Description);
      wmi_ids.push_back(item->WmiId);
      types.push_back(item->DeviceType);
    }
  };
  add_devices(*audit.Disks);
  add_devices(*audit.PNPDevices);
  add_devices(*audit.NetworkAdapters);
  add_devices(*audit.VideoControllers);
  add_devices(*audit.Processors);
  for (int i = 0; i < audit.Disks->Count(); ++i) {
    disk_ids.push_back(audit.Disks->GetItem(i)->WmiId);
    disk_sizes.push_back(std::to_string(audit.Disks->GetItem(i)->DiskSize));
  }
  std::vector<std::string> products, versions, programs;
  for (int i = 0; i < audit.Software->Count(); ++i) {
    const auto* item = audit.Software->GetItem(i);
    products.push_back(item->Description);
    versions.push_back(item->SpecificVersion);
    programs.push_back(item->WmiId);
  }
  db.Run("BEGIN", {}, state);
  // The plans the service's writer takes on a catalogue never analysed: by index, without JIT.
  db.Run("SET LOCAL enable_seqscan = off", {}, state);
  db.Run("SET LOCAL jit = off", {}, state);
  const std::string machine = db.Run("INSERT INTO qmMachines (MachineName, AuditMethod) VALUES ($1, 3) RETURNING Id",
                                     {audit.MachineName}, state);
  db.Run("WITH d AS (INSERT INTO qmPNPDevices (MachineId, IsAudited, Description, WmiId, DeviceType) "
         "SELECT $1, 1, u.d, u.w, u.t FROM unnest($2::text[], $3::text[], $4::text[]) AS u(d, w, t) "
         "RETURNING Id, WmiId) "
         "INSERT INTO qmDisks (PNPDeviceId, DiskSize) SELECT d.Id, k.s "
         "FROM unnest($5::text[], $6::bigint[]) AS k(w, s) JOIN d ON d.WmiId = k.w",
         {machine, ArrayLiteral(descriptions), ArrayLiteral(wmi_ids), ArrayLiteral(types), ArrayLiteral(disk_ids),
          ArrayLiteral(disk_sizes)},
         state);
  const std::string products_array = ArrayLiteral(products), versions_array = ArrayLiteral(versions);
  db.Run("INSERT INTO qmSoftware (Product, Version) SELECT DISTINCT u.p, u.v "
         "FROM unnest($1::citext[], $2::citext[]) AS u(p, v) WHERE NOT EXISTS "
         "(SELECT 1 FROM qmSoftware s WHERE s.Product = u.p AND s.Version = u.v AND s.IsArchived = 0)",
         {products_array, versions_array}, state);
  db.Run("INSERT INTO qmMachinesSoftware (MachineId, IsAudited, Description, WmiId, SoftwareId) "
         "SELECT $1, 1, u.p, u.w, s.Id FROM unnest($2::citext[], $3::citext[], $4::text[]) AS u(p, v, w) "
         "JOIN qmSoftware s ON s.Product = u.p AND s.Version = u.v AND s.IsArchived = 0",
         {machine, products_array, versions_array, ArrayLiteral(programs)}, state);
  db.Run("COMMIT", {}, state);
}

// The set-based writer at 1,500 and 10,000 programs, the products new to the catalogue, as in
// BM_FirstPostNewProductsOverHttp.
void BM_FirstPostNewProductsBareSetBased(benchmark::State& state) {
  Bare db;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string name = "bare-" + TheScene().NewName();
    const auto audit = Audit(name, static_cast<int>(state.range(0)), name + " ");
    state.ResumeTiming();
    WriteBareSetBased(db, *audit, state);
  }
}
BENCHMARK(BM_FirstPostNewProductsBareSetBased)
    ->Arg(kInstalls)
    ->Arg(kManyInstalls)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_FirstPostBareLibpq(benchmark::State& state) {
  Bare db;
  for (auto _ : state) {
    state.PauseTiming();
    const auto audit = Audit("bare-" + TheScene().NewName(), kInstalls);
    state.ResumeTiming();
    WriteBare(db, *audit, state);
  }
}
BENCHMARK(BM_FirstPostBareLibpq)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Bare libpq: the stored machine read back whole, as a re-post compares against it.
void BM_StoredMachineReadBareLibpq(benchmark::State& state) {
  Bare db;
  const auto audit = Audit("bare-" + TheScene().NewName(), kInstalls);
  WriteBare(db, *audit, state);
  const std::string machine = db.Run("SELECT Id FROM qmMachines WHERE MachineName = $1", {audit->MachineName}, state);
  for (auto _ : state) {
    db.Run("SELECT * FROM qmMachines WHERE Id = $1", {machine}, state);
    db.Run("SELECT d.*, k.* FROM qmPNPDevices d LEFT JOIN qmDisks k ON k.PNPDeviceId = d.Id WHERE d.MachineId = $1",
           {machine}, state);
    db.Run("SELECT * FROM qmMachinesSoftware WHERE MachineId = $1", {machine}, state);
    db.Run("UPDATE qmMachines SET LastAudited = now() WHERE Id = $1", {machine}, state);
  }
}
BENCHMARK(BM_StoredMachineReadBareLibpq)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex::service::testing

BENCHMARK_MAIN();
