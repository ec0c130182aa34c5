// A project's tasks edited in place in its window: Done, Task, Scheduled, Revised and Elapsed
// write the task rows that are saved with the project; Remaining is Revised less Elapsed; a
// completed task is drawn struck out.
#pragma once

#include <QAbstractTableModel>

#include "vex/data/client_table.h"

namespace vex::client {

// Revised less elapsed time, a null counting as 0.
std::int32_t RemainingTime(const data::Value& revised, const data::Value& elapsed);

// The fields of "ProjectTasks", for a project that has never been read.
data::Fields ProjectTaskFields();

class ProjectTasksModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kDone, kTask, kScheduled, kRevised, kElapsed, kRemaining, kColumnCount };

  // The table outlives the model.
  ProjectTasksModel(data::ClientTable& tasks, QObject* parent = nullptr);

  // The table was loaded anew.
  void Reload();
  // A new task of the project at the end, "New Task" with no time planned; answers its row.
  int AppendTask(std::int32_t project_id);
  // The task's id; a task not saved yet has a temporary one below 0.
  std::int32_t TaskId(int row) const;
  // The captions follow the language.
  void Retranslate();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // A task was changed by the user.
  void Edited();

 private:
  data::ClientTable& tasks_;
};

}  // namespace vex::client
