// The shared libraries a server library brings along (TLS, glib, fonts) set up process-wide
// state when they load. A host may unload the server library; they stay resident, since
// unloading them would leave that state unreachable behind them.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

int KeepResident(dl_phdr_info* info, std::size_t, void* self) {
  const char* name = info->dlpi_name;
  if (name != nullptr && *name != '\0' && std::strcmp(name, static_cast<const char*>(self)) != 0)
    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

[[maybe_unused]] const bool kResident = [] {
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&KeepResident), &self) != 0 && self.dli_fname != nullptr)
    dl_iterate_phdr(KeepResident, const_cast<char*>(self.dli_fname));
  return true;
}();

}  // namespace
