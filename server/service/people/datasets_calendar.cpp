// Datasets of projects, tasks, appointments and the references between items.
#include "server/service/people/people_declarations.h"

namespace vex::service {

namespace {

// Each row gives a dataset name, a table name (empty for some rows), a field list and its SELECT,
// with :name parameters. Owner and assignee names come by LEFT JOIN on qmContacts, so an item
// without one keeps its row with a null name. ProjectSummary counts only unarchived, uncompleted
// tasks whose StartDate is null or already past. TimeRemaining is sum(Revised) minus
// sum(ElapsedTime): tasks with Revised 10 and 6 and ElapsedTime 4 and 1 give 11. A project with no
// such task gets ActiveTasks 0 and a null TimeRemaining, because sums over no rows are null.
constexpr DatasetRow kCalendarDatasets[] = {
    {"Projects", "qmProjects",
     "Id:i:k Ancestry:s255 OwnerId:i OwnerName:s100 IsPublic:b:r ProjectName:s50 Deadline:t",
     "SELECT p.Id, p.Ancestry, p.OwnerId, o.FileAs AS OwnerName, p.IsPublic, p.ProjectName, p.Deadline "
     "FROM qmProjects p LEFT JOIN qmContacts o ON o.Id = p.OwnerId WHERE p.IsArchived = 0"},
    {"ProjectSummary", "qmProjects",
     "Id:i:k Ancestry:s255 OwnerId:i OwnerName:s100 ProjectName:s50 ActiveTasks:i TimeRemaining:i",
     "SELECT p.Id, p.Ancestry, p.OwnerId, o.FileAs AS OwnerName, p.ProjectName, "
     "count(t.Id)::integer AS ActiveTasks, "
     "(sum(t.Revised) - sum(t.ElapsedTime))::integer AS TimeRemaining "
     "FROM qmProjects p LEFT JOIN qmContacts o ON o.Id = p.OwnerId "
     "LEFT JOIN qmTasks t ON t.ProjectId = p.Id AND t.IsArchived = 0 AND t.Completed = 0 "
     "AND (t.StartDate IS NULL OR t.StartDate <= LOCALTIMESTAMP) "
     "WHERE p.IsArchived = 0 GROUP BY p.Id, p.Ancestry, p.OwnerId, o.FileAs, p.ProjectName"},
    {"ProjectList", "", "Id:i:k ProjectName:s50 Ancestry:s255",
     "SELECT Id, ProjectName, Ancestry FROM qmProjects WHERE IsArchived = 0"},
    {"ProjectByName", "", "Id:i:k OwnerId:i ProjectName:s50",
     "SELECT Id, OwnerId, ProjectName FROM qmProjects WHERE IsArchived = 0 AND ProjectName = :aProjectName"},
    {"Tasks", "qmTasks",
     "Id:i:k OwnerId:i OwnerName:s100 IsPublic:b:r InheritsPermissions:b:r AssignedToId:i Description:s255 "
     "ProjectId:i Priority:i StartDate:t DueDate:t Completed:b EndDate:t EstimatedCost:d Notes:m Scheduled:i "
     "Revised:i ElapsedTime:i AssignedTo:s100",
     "SELECT t.Id, t.OwnerId, o.FileAs AS OwnerName, t.IsPublic, t.InheritsPermissions, t.AssignedToId, "
     "t.Description, t.ProjectId, t.Priority, t.StartDate, t.DueDate, t.Completed, t.EndDate, t.EstimatedCost, "
     "t.Notes, t.Scheduled, t.Revised, t.ElapsedTime, a.FileAs AS AssignedTo "
     "FROM qmTasks t LEFT JOIN qmContacts o ON o.Id = t.OwnerId LEFT JOIN qmContacts a ON a.Id = t.AssignedToId "
     "WHERE t.IsArchived = 0"},
    {"TaskSummary", "qmTasks",
     "Id:i:k IsArchived:b ArchivedDate:t OwnerId:i OwnerName:s100 AssignedToId:i Description:s255 ProjectId:i "
     "Priority:i StartDate:t DueDate:t Completed:b EndDate:t EstimatedCost:d Notes:m Scheduled:i Revised:i "
     "ElapsedTime:i ProjectName:s50 AssignedTo:s100",
     "SELECT t.Id, t.IsArchived, t.ArchivedDate, t.OwnerId, o.FileAs AS OwnerName, t.AssignedToId, t.Description, "
     "t.ProjectId, t.Priority, t.StartDate, t.DueDate, t.Completed, t.EndDate, t.EstimatedCost, t.Notes, "
     "t.Scheduled, t.Revised, t.ElapsedTime, p.ProjectName, a.FileAs AS AssignedTo "
     "FROM qmTasks t LEFT JOIN qmContacts o ON o.Id = t.OwnerId LEFT JOIN qmProjects p ON p.Id = t.ProjectId "
     "LEFT JOIN qmContacts a ON a.Id = t.AssignedToId WHERE t.IsArchived = 0"},
    {"ProjectTasks", "qmTasks",
     "Id:i:k OwnerId:i AssignedToId:i Description:s255 ProjectId:i Priority:i StartDate:t DueDate:t Completed:b "
     "EndDate:t EstimatedCost:d Notes:m Scheduled:i Revised:i ElapsedTime:i",
     "SELECT t.Id, t.OwnerId, t.AssignedToId, t.Description, t.ProjectId, t.Priority, t.StartDate, t.DueDate, "
     "t.Completed, t.EndDate, t.EstimatedCost, t.Notes, t.Scheduled, t.Revised, t.ElapsedTime "
     "FROM qmTasks t JOIN qmProjects p ON p.Id = t.ProjectId "
     "WHERE t.IsArchived = 0 AND p.IsArchived = 0 AND t.ProjectId = :AProjectId"},
    {"TaskTeam", "", "Id:i:k FileAs:s100",
     "SELECT DISTINCT u.Id, u.FileAs FROM qmUsers u JOIN qmGroupUsers gu ON gu.UserId = u.Id "
     "JOIN qmGroupItems gi ON gi.GroupId = gu.GroupId WHERE gi.ItemType = 'qmTasks' AND gi.ItemId = :aTaskId"},
    {"Appointments", "qmAppointments",
     "Id:i:k OwnerId:i Description:s255 Location:s255 StartDate:t EndDate:t Reminder:b Notice:i Notes:m",
     "SELECT Id, OwnerId, Description, Location, StartDate, EndDate, Reminder, Notice, Notes "
     "FROM qmAppointments WHERE IsArchived = 0"},
    {"References", "qmReferences",
     "Id:i:k ItemId:i ItemType:s32 RefId:i RefType:s32 Description:s255",
     "SELECT r.Id, r.ItemId, r.ItemType, r.RefId, r.RefType, h.Subject AS Description "
     "FROM qmReferences r JOIN qmHelpcalls h ON h.Id = r.RefId AND h.IsArchived = 0 "
     "WHERE r.RefType = 'qmHelpcalls' AND r.ItemType = :AItemType AND r.ItemId = :AItemId "
     "UNION SELECT r.Id, r.ItemId, r.ItemType, r.RefId, r.RefType, n.Description "
     "FROM qmReferences r JOIN qmNetworks n ON n.Id = r.RefId AND coalesce(n.IsArchived, 0) = 0 "
     "WHERE r.RefType = 'qmNetworks' AND r.ItemType = :AItemType AND r.ItemId = :AItemId "
     "UNION SELECT r.Id, r.ItemId, r.ItemType, r.RefId, r.RefType, m.MachineName::varchar "
     "FROM qmReferences r JOIN qmMachines m ON m.Id = r.RefId AND m.IsArchived = 0 "
     "WHERE r.RefType = 'qmMachines' AND r.ItemType = :AItemType AND r.ItemId = :AItemId "
     "UNION SELECT r.Id, r.ItemId, r.ItemType, r.RefId, r.RefType, d.Description "
     "FROM qmReferences r JOIN qmPNPDevices d ON d.Id = r.RefId AND coalesce(d.IsArchived, 0) = 0 "
     "WHERE r.RefType = 'qmPNPDevices' AND r.ItemType = :AItemType AND r.ItemId = :AItemId "
     "UNION SELECT r.Id, r.ItemId, r.ItemType, r.RefId, r.RefType, s.Description "
     "FROM qmReferences r JOIN qmMachinesSoftware s ON s.Id = r.RefId AND s.IsArchived = 0 "
     "WHERE r.RefType = 'qmMachinesSoftware' AND r.ItemType = :AItemType AND r.ItemId = :AItemId"},
    {"ActivityHistory", "",
     "Id:i:k ItemId:i ItemType:s32 RefId:i RefType:s32 Description:s255 ActivityDate:t",
     "SELECT r.Id, r.ItemId, r.ItemType, r.RefId, r.RefType, h.Subject AS Description, h.DateOpened AS ActivityDate "
     "FROM qmReferences r JOIN qmHelpcalls h ON h.Id = r.RefId AND h.IsArchived = 0 "
     "WHERE r.RefType = 'qmHelpcalls' AND r.ItemType = :AItemType AND r.ItemId = :AItemId "
     "UNION SELECT r.Id, r.ItemId, r.ItemType, r.RefId, r.RefType, t.Description, t.StartDate "
     "FROM qmReferences r JOIN qmTasks t ON t.Id = r.RefId AND t.IsArchived = 0 "
     "WHERE r.RefType = 'qmTasks' AND r.ItemType = :AItemType AND r.ItemId = :AItemId"},
};

}  // namespace

// Returns a view of the constant table in place, valid for the whole program. Among the rows it
// holds, ProjectTasks drops tasks of archived projects. TaskTeam lists each user once who belongs
// to a group attached to the task. References gathers helpcalls, networks, machines, devices and
// software. Networks and devices count a null IsArchived as not archived through coalesce. UNION
// removes repeated rows. ActivityHistory dates helpcalls by DateOpened and tasks by StartDate.
std::span<const DatasetRow> CalendarDatasets() { return kCalendarDatasets; }

}  // namespace vex::service
