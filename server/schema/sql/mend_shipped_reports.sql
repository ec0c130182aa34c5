-- The shipped templates as installing now checks them: "Open help calls per technician" keeps
-- the calls whose status is not closed (1; closing a call sets no other column) and repeats its
-- technician's header as "… (continued)" on the pages a technician continues on; the "short"
-- mark of "Software licences against installs" ends at the right margin. A template an
-- administrator changed keeps what no longer matches.
UPDATE rb_item i
SET template = convert_to(m.body::text, 'UTF8'), item_size = octet_length(convert_to(m.body::text, 'UTF8'))
FROM (
  SELECT i.Id,
    jsonb_set(
      jsonb_set(t.body, '{dataViews,0,sql}',
                to_jsonb(replace(t.body #>> '{dataViews,0,sql}', 'WHERE h.Closed = 0', 'WHERE h.Status <> 1'))),
      '{section,groups,0,continuedHeader}',
      $json${"height": 8, "components": [
         {"type": "expression", "source": "row.Technician .. ' (continued)'", "y": 2, "width": 150, "height": 5.5,
          "font": {"size": 11, "bold": true}},
         {"type": "line", "y": 7.5, "width": 203, "height": 0}]}$json$) AS body
  FROM rb_item i JOIN rb_folder f ON f.Id = i.folder_id,
       LATERAL (SELECT convert_from(i.template, 'UTF8')::jsonb AS body) t
  WHERE f.folder_name = 'Standard Reports' AND f.parent_id = 0 AND i.item_name = 'Open help calls per technician'
    AND t.body #>> '{section,groups,0,name}' = 'technician'
) m
WHERE i.Id = m.Id
GO

UPDATE rb_item i
SET template = convert_to(m.body::text, 'UTF8'), item_size = octet_length(convert_to(m.body::text, 'UTF8'))
FROM (
  SELECT i.Id, jsonb_set(t.body, '{section,detail,components,5,width}', '9') AS body
  FROM rb_item i JOIN rb_folder f ON f.Id = i.folder_id,
       LATERAL (SELECT convert_from(i.template, 'UTF8')::jsonb AS body) t
  WHERE f.folder_name = 'Standard Reports' AND f.parent_id = 0 AND i.item_name = 'Software licences against installs'
    AND t.body #>> '{section,detail,components,5,name}' = 'State'
    AND t.body #>> '{section,detail,components,5,x}' = '194'
) m
WHERE i.Id = m.Id
GO
