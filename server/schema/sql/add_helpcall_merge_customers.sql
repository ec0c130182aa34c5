-- The customer of a call merged away still writes on the portal under the number he knows: the
-- merge record keeps the customer as the call named him, so that he reaches the call that remains
-- as his mail does. Records made before have none, and admit only the remaining call's customer.

ALTER TABLE qmHelpcallMerges
  ADD COLUMN CustomerId integer NULL,
  ADD COLUMN CustomerType citext NULL,
  ADD COLUMN CustomerName varchar(80) NULL,
  ADD COLUMN CustomerCompany varchar(255) NULL,
  ADD COLUMN CustomerEmail varchar(255) NULL,
  ADD COLUMN CustomerPhone varchar(30) NULL
GO
