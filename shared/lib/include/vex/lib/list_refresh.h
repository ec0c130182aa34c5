// List refresh broadcasting: a speaker stands for one kind of record and is spoken after a save
// or a delete; every list subscribed to it reloads, in the order the lists joined, keeping its
// current row by key. A subscriber also holds its list's paging and order state and the filter
// sent with paged requests. Standard C++, so that the server's report side can use it too.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vex/lib/variant.h"
#include "vexlib/types.h"

namespace vex::lib {

class RefreshSubscriber;

// The rows of one list as the subscriber needs to see them (the client's table model).
class RefreshDataset {
 public:
  virtual ~RefreshDataset() = default;
  virtual bool IsOpen() const = 0;
  // In edit or insert state: a reload now would overwrite the row being edited.
  virtual bool IsEditing() const = 0;
  virtual bool HasField(std::string_view field) const = 0;
  virtual Variant CurrentValue(std::string_view field) const = 0;
  // Counted from 1; 0 when the list is closed or empty.
  virtual std::int64_t CurrentRecordNumber() const = 0;
  virtual std::int64_t RecordCount() const = 0;
  // Goes to the first row whose field equals the value exactly; false when there is none.
  virtual bool Locate(std::string_view field, const Variant& value) = 0;
  // Counted from 1; below 1 goes to the first row.
  virtual void GoToRecord(std::int64_t number) = 0;
  // Bound views stop following the rows while a reload runs.
  virtual void DisableControls() = 0;
  virtual void EnableControls() = 0;
  // Closes and opens again (the reload of a list without its own handler).
  virtual void Reopen() = 0;
};

// Where each list's page size and order are kept between runs, by the list's name.
class ListStateStore {
 public:
  virtual ~ListStateStore() = default;
  virtual std::optional<std::int32_t> ReadPageSize(const std::string& list) const = 0;
  virtual std::optional<std::string> ReadOrderBy(const std::string& list) const = 0;
  virtual void WritePageSize(const std::string& list, std::int32_t size) = 0;
  virtual void WriteOrderBy(const std::string& list, const std::string& order) = 0;
};

class RefreshSpeaker {
 public:
  RefreshSpeaker() = default;
  RefreshSpeaker(const RefreshSpeaker&) = delete;
  RefreshSpeaker& operator=(const RefreshSpeaker&) = delete;
  // The subscribers live on; they stop listening to this speaker.
  ~RefreshSpeaker();

  // Appends unless already listed.
  void AddSubscriber(RefreshSubscriber& subscriber);
  void RemoveSubscriber(RefreshSubscriber& subscriber);
  const std::vector<RefreshSubscriber*>& Subscribers() const { return subscribers_; }

  // Refreshes every subscriber in the order they joined.
  void Speak();

 private:
  std::vector<RefreshSubscriber*> subscribers_;
};

class RefreshSubscriber {
 public:
  static constexpr std::int32_t kWholeList = 2147483647;

  explicit RefreshSubscriber(std::string name, ListStateStore* store = nullptr);
  RefreshSubscriber(const RefreshSubscriber&) = delete;
  RefreshSubscriber& operator=(const RefreshSubscriber&) = delete;
  // Leaves every speaker it listens to.
  ~RefreshSubscriber();

  const std::string& Name() const { return name_; }

  // The list's rows; none for a list reloaded only through its handler.
  void SetDataset(RefreshDataset* dataset) { dataset_ = dataset; }
  RefreshDataset* Dataset() const { return dataset_; }
  void SetKeyField(std::string field) { key_field_ = std::move(field); }
  const std::string& KeyField() const { return key_field_; }

  // Handlers: the reload, and replacements of the built-in saving and restoring of the row.
  std::function<void()> on_refresh;
  std::function<void()> on_save_bookmark;
  std::function<void()> on_load_bookmark;

  // A listener: joins the speaker (once, however often it is named) until StopListening.
  void Listen(RefreshSpeaker& speaker);
  void StopListening(RefreshSpeaker& speaker);
  const std::vector<RefreshSpeaker*>& Speakers() const { return speakers_; }

  // Reloads keeping the current row. A list being edited is not reloaded now: the reload is
  // kept pending and runs when the edit ends (EditEnded).
  void Refresh();
  // Reloads only when never loaded or closed; true when it reloaded. A failed reload leaves the
  // list unloaded and gives false.
  bool EnsureLoaded();
  bool Loaded() const { return loaded_; }
  bool RefreshPending() const { return refresh_pending_; }
  // The dataset's edit was posted or cancelled: a reload that waited for it runs now.
  void EditEnded();

  // Paging, counted from 1. Each step reloads only when the page changes.
  std::int32_t CurrentPage() const { return current_page_; }
  void SetCurrentPage(std::int32_t page);
  std::int32_t PageCount() const;
  void FirstPage();
  void PriorPage();
  void NextPage();
  void LastPage();

  std::int32_t TotalRecords() const { return total_records_; }
  void SetTotalRecords(std::int32_t total) { total_records_ = total; }

  std::int32_t DefaultPageSize() const { return default_page_size_; }
  void SetDefaultPageSize(std::int32_t size);
  std::int32_t PageSize() const { return page_size_; }
  // Values above 0 that differ from the current one: stored, kept in the store, reloaded.
  void SetPageSize(std::int32_t size);

  const std::string& OrderBy() const { return order_by_; }
  // A different text: stored, kept in the store, reloaded.
  void SetOrderBy(const std::string& order);

  // Whether page size and order are kept in the store.
  bool StoreToRegistry() const { return store_to_registry_; }
  void SetStoreToRegistry(bool value) { store_to_registry_ = value; }

  // The list's set-up is complete: the stored page size (else the default) and the stored order
  // (else the one set up) take over. Until then the writers neither write the store nor reload.
  void FinishSetUp();

  const contract::TqmFilterCriteriaList* FilterCriteria() const { return filter_criteria_.get(); }
  // Held for the following requests; does not reload.
  void SetFilterCriteria(std::unique_ptr<contract::TqmFilterCriteriaList> criteria);

 private:
  friend class RefreshSpeaker;
  void RefreshDatasetRows();
  void StepToPage(std::int32_t page);

  std::string name_;
  ListStateStore* store_;
  RefreshDataset* dataset_ = nullptr;
  std::string key_field_;
  std::vector<RefreshSpeaker*> speakers_;
  std::int32_t current_page_ = 1;
  std::int32_t default_page_size_ = 100;
  std::int32_t page_size_ = kWholeList;
  std::int32_t total_records_ = 0;
  std::string order_by_ = "Description Desc";
  bool store_to_registry_ = true;
  bool setting_up_ = true;
  bool loaded_ = false;
  bool refresh_pending_ = false;
  std::optional<Variant> remembered_key_;
  std::int64_t remembered_record_ = 0;
  std::unique_ptr<contract::TqmFilterCriteriaList> filter_criteria_;
};

// The rows a page shows, counted from 1, as the server pages: a page reaching past the end
// holds the last `page_size` rows. Computed in 64 bits, so no range overflows or turns negative;
// nothing for an empty list.
struct PageRows {
  std::int64_t first = 0;
  std::int64_t last = 0;
};
// A page below 1 counts as the first and a size below 1 as the whole list.
std::optional<PageRows> PageRowRange(std::int32_t total, std::int32_t page_size, std::int32_t page);

}  // namespace vex::lib
