-- An audit looks its installations' products and their publishers up by name, a key at a time,
-- however large the catalogue: software aliases by product and version, organisation aliases by
-- the name they stand for, organisations by description.

CREATE INDEX IX_qmSoftwareAliases_Product_Version ON qmSoftwareAliases (Product, Version)
GO
CREATE INDEX IX_qmAliases_AliasDescription ON qmAliases (AliasDescription)
GO
CREATE INDEX IX_qmOrganizations_Description ON qmOrganizations (Description)
GO
