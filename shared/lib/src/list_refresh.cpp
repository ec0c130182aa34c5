/*
 * Lets one refresh source reload every list window that listens to it, and keeps per-list paging,
 * ordering and filter state. RefreshSpeaker and RefreshSubscriber keep pointers to each other, and
 * each destructor unlinks itself from the other side. A subscriber either reloads a dataset,
 * keeping the current row by bookmark callbacks or by its key field, or only runs its callbacks; a
 * dataset being edited postpones the reload until EditEnded. Page size and order are read from the
 * store in FinishSetUp and written back on later changes, each of which reloads the list.
 */
#include "vex/lib/list_refresh.h"

#include <algorithm>

namespace vex::lib {

RefreshSpeaker::~RefreshSpeaker() {
  for (RefreshSubscriber* subscriber : subscribers_) {
    // Each subscriber still listed forgets this speaker, so its later destructor does not reach a
    // destroyed speaker.
    std::erase(subscriber->speakers_, this);
  }
}

void RefreshSpeaker::AddSubscriber(RefreshSubscriber& subscriber) {
  // A subscriber is listed once however often it is added, so it is refreshed at most once per
  // Speak.
  if (std::find(subscribers_.begin(), subscribers_.end(), &subscriber) == subscribers_.end()) {
    subscribers_.push_back(&subscriber);
  }
}

void RefreshSpeaker::RemoveSubscriber(RefreshSubscriber& subscriber) { std::erase(subscribers_, &subscriber); }

void RefreshSpeaker::Speak() {
  // A reload may open or close windows whose subscribers join or leave this speaker: walk a copy
  // and skip those that left meanwhile.
  const std::vector<RefreshSubscriber*> listed = subscribers_;
  for (RefreshSubscriber* subscriber : listed) {
    if (std::find(subscribers_.begin(), subscribers_.end(), subscriber) != subscribers_.end()) subscriber->Refresh();
  }
}

RefreshSubscriber::RefreshSubscriber(std::string name, ListStateStore* store) : name_(std::move(name)), store_(store) {}

RefreshSubscriber::~RefreshSubscriber() {
  // Unlinking from each speaker keeps a later Speak from reaching a destroyed subscriber.
  for (RefreshSpeaker* speaker : speakers_) speaker->RemoveSubscriber(*this);
}

void RefreshSubscriber::Listen(RefreshSpeaker& speaker) {
  speakers_.push_back(&speaker);
  speaker.AddSubscriber(*this);
}

void RefreshSubscriber::StopListening(RefreshSpeaker& speaker) {
  const auto listener = std::find(speakers_.begin(), speakers_.end(), &speaker);
  if (listener == speakers_.end()) return;
  speakers_.erase(listener);
  speaker.RemoveSubscriber(*this);
}

void RefreshSubscriber::Refresh() {
  if (dataset_ != nullptr) {
    // A reload while a row is being edited would throw the edit away, so it is only marked
    // pending.
    if (dataset_->IsEditing()) {
      refresh_pending_ = true;
      return;
    }
    refresh_pending_ = false;
    RefreshDatasetRows();
    return;
  }
  if (!on_refresh) return;
  // Without a dataset the callbacks alone save the position, reload and restore it, and a missing
  // refresh callback makes this a no-op that leaves loaded_ unchanged.
  if (on_save_bookmark) on_save_bookmark();
  on_refresh();
  if (on_load_bookmark) on_load_bookmark();
  loaded_ = true;
}

void RefreshSubscriber::RefreshDatasetRows() {
  // The position is kept by the bookmark callbacks if there are any, otherwise by the key value
  // and record number of the current row.
  if (on_save_bookmark) {
    on_save_bookmark();
  } else if (dataset_->HasField(key_field_)) {
    remembered_key_ = dataset_->CurrentValue(key_field_);
    remembered_record_ = dataset_->IsOpen() ? dataset_->CurrentRecordNumber() : 0;
  }
  // Controls are disabled around the reload so the rows are not redrawn while they change; the
  // catch below makes sure they are enabled again.
  dataset_->DisableControls();
  bool reloaded = false;
  try {
    if (on_refresh) {
      on_refresh();
    } else {
      dataset_->Reopen();
    }
    if (on_load_bookmark) {
      on_load_bookmark();
    } else if (dataset_->HasField(key_field_) && remembered_key_ && !dataset_->Locate(key_field_, *remembered_key_)) {
      // When the remembered key is gone, the list returns to the same record number, limited to
      // the new record count.
      remembered_record_ = std::min(dataset_->RecordCount(), remembered_record_);
      dataset_->GoToRecord(remembered_record_);
    }
    reloaded = true;
  } catch (...) {
    // A failed reload has been told to the user by the result check; the list keeps what the
    // reload left, and does not count as loaded, so the next use tries again.
  }
  dataset_->EnableControls();
  loaded_ = reloaded;
}

bool RefreshSubscriber::EnsureLoaded() {
  // A loaded list is not reloaded unless its dataset has been closed meanwhile.
  if (loaded_ && (dataset_ == nullptr || dataset_->IsOpen())) return false;
  try {
    Refresh();
  } catch (...) {
    loaded_ = false;
    return false;
  }
  // A reload postponed by an edit still counts as loaded; the function returns true only when it
  // loaded or postponed the list.
  if (!refresh_pending_ && !loaded_) return false;
  loaded_ = true;
  return true;
}

void RefreshSubscriber::EditEnded() {
  if (refresh_pending_) Refresh();
}

void RefreshSubscriber::SetCurrentPage(std::int32_t page) {
  if (current_page_ > 0) current_page_ = page;
}

void RefreshSubscriber::SetDefaultPageSize(std::int32_t size) {
  if (default_page_size_ > 0) default_page_size_ = size;
}

std::int32_t RefreshSubscriber::PageCount() const {
  if (total_records_ <= 0 || page_size_ <= 0) return 0;
  // The sum is done in 64 bits so a total near the 32-bit limit does not overflow; example: 25
  // records at 10 per page give 3 pages.
  return static_cast<std::int32_t>((std::int64_t{total_records_} + page_size_ - 1) / page_size_);
}

void RefreshSubscriber::FirstPage() {
  if (current_page_ == 1) return;
  StepToPage(1);
}

void RefreshSubscriber::PriorPage() {
  if (current_page_ < 2) return;
  StepToPage(current_page_ - 1);
}

void RefreshSubscriber::NextPage() {
  if (current_page_ >= PageCount()) return;
  StepToPage(current_page_ + 1);
}

void RefreshSubscriber::LastPage() {
  if (PageCount() == current_page_) return;
  StepToPage(PageCount());
}

void RefreshSubscriber::StepToPage(std::int32_t page) {
  const std::int32_t shown = current_page_;
  current_page_ = page;
  try {
    Refresh();
  } catch (...) {
    // A reload that throws puts the page number back before the error goes on to the caller.
    current_page_ = shown;
    throw;
  }
  // A refused reload keeps the page number of the rows it left, so the bar does not claim a page
  // that never came.
  if (dataset_ != nullptr && !refresh_pending_ && !loaded_) current_page_ = shown;
}

void RefreshSubscriber::SetPageSize(std::int32_t size) {
  if (size <= 0 || size == page_size_) return;
  page_size_ = size;
  // During set up a change is only stored in the field; FinishSetUp then settles both values from
  // the store without reloading.
  if (setting_up_) return;
  if (store_to_registry_ && store_ != nullptr) store_->WritePageSize(name_, size);
  Refresh();
}

void RefreshSubscriber::SetOrderBy(const std::string& order) {
  if (order == order_by_) return;
  order_by_ = order;
  if (setting_up_) return;
  if (store_to_registry_ && store_ != nullptr) store_->WriteOrderBy(name_, order);
  Refresh();
}

void RefreshSubscriber::FinishSetUp() {
  if (store_to_registry_ && store_ != nullptr) {
    // A page size never stored falls back to the default page size.
    page_size_ = store_->ReadPageSize(name_).value_or(default_page_size_);
    if (std::optional<std::string> order = store_->ReadOrderBy(name_)) order_by_ = std::move(*order);
  }
  setting_up_ = false;
}

void RefreshSubscriber::SetFilterCriteria(std::unique_ptr<contract::TqmFilterCriteriaList> criteria) {
  if (criteria.get() == filter_criteria_.get()) {
    criteria.release();  // the list already held
    return;
  }
  filter_criteria_ = std::move(criteria);
}

std::optional<PageRows> PageRowRange(std::int32_t total, std::int32_t page_size, std::int32_t page) {
  // An empty or negative total has no rows to show.
  if (total <= 0) return std::nullopt;
  const std::int64_t t = total;
  // A page size below 1 shows everything on one page, and pages below 1 count as page 1.
  const std::int64_t s = page_size < 1 ? t : page_size;
  const std::int64_t p = page < 1 ? 1 : page;
  PageRows rows{1, t};
  if (s <= t) {
    rows.first = (p - 1) * s + 1;
    rows.last = (p - 1) * s + s;
    // The last page is shifted back to stay full: 25 rows at 10 per page on page 3 give 21 to 30,
    // which becomes 16 to 25.
    if (rows.last > t) rows = {t - s + 1, t};
  }
  return rows;
}

}  // namespace vex::lib
