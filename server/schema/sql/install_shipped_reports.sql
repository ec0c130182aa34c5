-- The report templates that ship with the system, in a folder of their own at the top of the
-- report tree. Their format is the report engine's (platform/report/README.md).
INSERT INTO rb_folder (folder_name, parent_id) VALUES ('Standard Reports', 0)
GO

INSERT INTO rb_item (folder_id, item_name, item_size, item_type, template, modified)
SELECT f.Id, t.name, octet_length(convert_to(t.body, 'UTF8')), 1, convert_to(t.body, 'UTF8'), LOCALTIMESTAMP
FROM rb_folder f, (VALUES
('Machines with their software', $template${
  "format": "vex-report", "version": 1, "name": "Machines with their software",
  "dataViews": [
    {"name": "machines", "table": "qmMachines",
     "fields": ["Id", "MachineName", "OperatingSystem", "Make", "Model", "TotalPhysicalMemory", "LastAudited"],
     "orderBy": [{"field": "MachineName"}],
     "criteria": [{"field": "IsArchived", "dataType": 4, "operator": 0, "value": "0", "autoSearch": false},
                  {"field": "MachineName", "dataType": 10, "operator": 6, "value": "%"}]},
    {"name": "software",
     "sql": "SELECT ms.MachineId, s.Product, s.Version, coalesce(o.Description, '') AS Publisher FROM qmMachinesSoftware ms JOIN qmSoftware s ON s.Id = ms.SoftwareId LEFT JOIN qmOrganizations o ON o.Id = s.PublisherId WHERE coalesce(ms.IsArchived, 0) = 0 ORDER BY s.Product, s.Version",
     "link": {"masterField": "Id", "detailField": "MachineId"}}],
  "section": {
    "dataView": "machines",
    "title": {"height": 12, "components": [
      {"type": "system", "source": "ReportName", "width": 150, "height": 9, "font": {"size": 16, "bold": true}},
      {"type": "system", "source": "DateTime", "x": 153, "width": 50, "height": 6, "align": "right", "font": {"size": 8}}]},
    "detail": {"height": 12, "components": [
      {"type": "line", "y": 0.5, "width": 203, "height": 0},
      {"type": "field", "source": "MachineName", "y": 1.5, "width": 60, "height": 5, "font": {"bold": true}},
      {"type": "field", "source": "OperatingSystem", "x": 62, "y": 1.5, "width": 80, "height": 5},
      {"type": "expression", "source": "IntToBytes(row.TotalPhysicalMemory)", "x": 144, "y": 1.5, "width": 30, "height": 5, "align": "right"},
      {"type": "field", "source": "LastAudited", "format": "yyyy-mm-dd", "x": 176, "y": 1.5, "width": 27, "height": 5, "align": "right"},
      {"type": "expression", "source": "(row.Make or '') .. ' ' .. (row.Model or '')", "y": 6.5, "width": 140, "height": 4.5, "font": {"size": 8, "italic": true}},
      {"type": "subReport", "x": 8, "section": {
        "dataView": "software",
        "variables": [{"name": "installs", "aggregate": "count"}],
        "detail": {"height": 4.5, "components": [
          {"type": "field", "source": "Product", "width": 100, "height": 4.5, "font": {"size": 8}},
          {"type": "field", "source": "Version", "x": 102, "width": 35, "height": 4.5, "font": {"size": 8}},
          {"type": "field", "source": "Publisher", "x": 139, "width": 56, "height": 4.5, "font": {"size": 8}}]},
        "summary": {"height": 6, "components": [
          {"type": "variable", "source": "installs", "width": 12, "height": 4.5, "font": {"size": 8, "italic": true}},
          {"type": "label", "text": "products installed", "x": 12, "width": 60, "height": 4.5, "font": {"size": 8, "italic": true}}]}}}]},
    "summary": {"height": 8, "components": [
      {"type": "variable", "source": "machines", "y": 2, "width": 15, "height": 5, "font": {"bold": true}},
      {"type": "label", "text": "machines", "x": 15, "y": 2, "width": 60, "height": 5, "font": {"bold": true}}]},
    "variables": [{"name": "machines", "aggregate": "count"}],
    "pageFooter": {"height": 5, "components": [
      {"type": "system", "source": "PageNofM", "width": 203, "height": 4, "align": "center", "font": {"size": 8}}]}
  }
}$template$),
('Software licences against installs', $template${
  "format": "vex-report", "version": 1, "name": "Software licences against installs",
  "dataViews": [
    {"name": "licences",
     "sql": "SELECT s.Product, coalesce(s.Version, '') AS Version, coalesce(o.Description, '') AS Publisher, coalesce(l.Licences, 0) AS Licences, coalesce(i.Installs, 0) AS Installs, coalesce(l.Licences, 0) - coalesce(i.Installs, 0) AS Balance FROM qmSoftware s LEFT JOIN qmOrganizations o ON o.Id = s.PublisherId LEFT JOIN (SELECT SoftwareId, sum(coalesce(LicenseCount, 0)) AS Licences FROM qmSoftwareItems WHERE IsArchived = 0 AND Type IN (0, 2) GROUP BY SoftwareId) l ON l.SoftwareId = s.Id LEFT JOIN (SELECT SoftwareId, count(*) AS Installs FROM qmMachinesSoftware WHERE coalesce(IsArchived, 0) = 0 GROUP BY SoftwareId) i ON i.SoftwareId = s.Id WHERE s.IsArchived = 0 AND (l.Licences IS NOT NULL OR i.Installs IS NOT NULL) ORDER BY Publisher, s.Product, Version",
     "criteria": [{"field": "Publisher", "dataType": 10, "operator": 6, "value": "%"}]}],
  "section": {
    "dataView": "licences",
    "title": {"height": 12, "components": [
      {"type": "system", "source": "ReportName", "width": 150, "height": 9, "font": {"size": 16, "bold": true}},
      {"type": "system", "source": "DateTime", "x": 153, "width": 50, "height": 6, "align": "right", "font": {"size": 8}}]},
    "pageHeader": {"height": 7, "components": [
      {"type": "label", "text": "Product", "width": 90, "height": 5, "font": {"bold": true}},
      {"type": "label", "text": "Version", "x": 92, "width": 35, "height": 5, "font": {"bold": true}},
      {"type": "label", "text": "Licences", "x": 129, "width": 22, "height": 5, "align": "right", "font": {"bold": true}},
      {"type": "label", "text": "Installs", "x": 153, "width": 22, "height": 5, "align": "right", "font": {"bold": true}},
      {"type": "label", "text": "Balance", "x": 177, "width": 26, "height": 5, "align": "right", "font": {"bold": true}},
      {"type": "line", "y": 6, "width": 203, "height": 0}]},
    "groups": [{"name": "publisher", "field": "Publisher",
      "header": {"height": 7, "components": [
        {"type": "field", "source": "Publisher", "y": 1, "width": 150, "height": 5, "font": {"bold": true, "italic": true}}]}}],
    "variables": [{"name": "products", "aggregate": "count"}],
    "detail": {"height": 5, "beforePrint": "text.State = row.Balance < 0 and 'short' or ''", "components": [
      {"type": "field", "source": "Product", "x": 3, "width": 87, "height": 5},
      {"type": "field", "source": "Version", "x": 92, "width": 35, "height": 5},
      {"type": "field", "source": "Licences", "format": "#,##0", "x": 129, "width": 22, "height": 5, "align": "right"},
      {"type": "field", "source": "Installs", "format": "#,##0", "x": 153, "width": 22, "height": 5, "align": "right"},
      {"type": "field", "source": "Balance", "format": "#,##0", "x": 177, "width": 16, "height": 5, "align": "right"},
      {"type": "label", "name": "State", "x": 194, "width": 12, "height": 5, "font": {"size": 7, "bold": true}}]},
    "summary": {"height": 8, "components": [
      {"type": "variable", "source": "products", "y": 2, "width": 15, "height": 5, "font": {"bold": true}},
      {"type": "label", "text": "products", "x": 15, "y": 2, "width": 60, "height": 5, "font": {"bold": true}}]},
    "pageFooter": {"height": 5, "components": [
      {"type": "system", "source": "PageNofM", "width": 203, "height": 4, "align": "center", "font": {"size": 8}}]}
  }
}$template$),
('Open help calls per technician', $template${
  "format": "vex-report", "version": 1, "name": "Open help calls per technician",
  "dataViews": [
    {"name": "calls",
     "sql": "SELECT coalesce(u.FileAs, u.UserName, 'Unassigned') AS Technician, h.Id AS CallNumber, coalesce(h.Subject, '') AS Subject, h.DateOpened, h.Priority, coalesce(h.CustomerName, '') AS Customer FROM qmHelpcalls h LEFT JOIN qmUsers u ON u.Id = h.AssignedToId WHERE h.Closed = 0 AND h.IsArchived = 0 ORDER BY Technician, h.DateOpened",
     "criteria": [{"field": "DateOpened", "dataType": 1, "operator": 8, "value": "2000-01-01,2099-12-31"}]}],
  "section": {
    "dataView": "calls",
    "title": {"height": 12, "components": [
      {"type": "system", "source": "ReportName", "width": 150, "height": 9, "font": {"size": 16, "bold": true}},
      {"type": "system", "source": "DateTime", "x": 153, "width": 50, "height": 6, "align": "right", "font": {"size": 8}}]},
    "groups": [{"name": "technician", "field": "Technician",
      "header": {"height": 8, "components": [
        {"type": "field", "source": "Technician", "y": 2, "width": 150, "height": 5.5, "font": {"size": 11, "bold": true}},
        {"type": "line", "y": 7.5, "width": 203, "height": 0}]},
      "footer": {"height": 8, "components": [
        {"type": "variable", "source": "open", "x": 3, "y": 1, "width": 12, "height": 5, "font": {"italic": true}},
        {"type": "label", "text": "open calls", "x": 15, "y": 1, "width": 60, "height": 5, "font": {"italic": true}}]}}],
    "variables": [{"name": "open", "aggregate": "count", "reset": "technician"}, {"name": "all", "aggregate": "count"}],
    "detail": {"height": 5, "components": [
      {"type": "field", "source": "CallNumber", "x": 3, "width": 15, "height": 5},
      {"type": "field", "source": "DateOpened", "format": "yyyy-mm-dd hh:nn", "x": 20, "width": 32, "height": 5},
      {"type": "expression", "source": "TaskPriorityString(row.Priority)", "x": 54, "width": 22, "height": 5},
      {"type": "field", "source": "Customer", "x": 78, "width": 40, "height": 5},
      {"type": "field", "source": "Subject", "x": 120, "width": 83, "height": 5}]},
    "summary": {"height": 8, "components": [
      {"type": "variable", "source": "all", "y": 2, "width": 15, "height": 5, "font": {"bold": true}},
      {"type": "label", "text": "open calls in all", "x": 15, "y": 2, "width": 60, "height": 5, "font": {"bold": true}}]},
    "pageFooter": {"height": 5, "components": [
      {"type": "system", "source": "PageNofM", "width": 203, "height": 4, "align": "center", "font": {"size": 8}}]}
  }
}$template$)
) AS t(name, body)
WHERE f.folder_name = 'Standard Reports' AND f.parent_id = 0
GO
