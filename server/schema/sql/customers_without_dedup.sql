-- A contact and an organisation never share a CustomerType, so the two halves of qmCustomers
-- never hold the same row: UNION ALL spares sorting or hashing every customer to de-duplicate
-- them, and a look-up of one customer by Id and CustomerType reads each half by its key.

CREATE OR REPLACE VIEW qmCustomers AS
SELECT Id, 'qmContacts'::citext AS CustomerType, CustomerAutoPriority, CustomerAutoAssignToId,
  FileAs AS CustomerName, Organization AS CustomerCompany, Email AS CustomerEmail,
  WorkPhone AS CustomerPhone
FROM qmContacts
WHERE IsCustomer = 1
UNION ALL
SELECT Id, 'qmOrganizations'::citext, CustomerAutoPriority, CustomerAutoAssignToId,
  Description::citext, Description, RegisteredEmail, GeneralPhone
FROM qmOrganizations
WHERE IsCustomer = 1
GO
