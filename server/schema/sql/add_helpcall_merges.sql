-- A merge removes the call merged away; mail that customers send later still carries its
-- number. Each merged call keeps a row naming the call that remains, so that such a reply finds
-- it. A call merged on again takes the rows of the calls merged into it along.

CREATE TABLE qmHelpcallMerges (
  HelpcallId integer NOT NULL,
  MergedIntoId integer NOT NULL,
  MergedDate timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP
)
GO

ALTER TABLE qmHelpcallMerges ADD CONSTRAINT PK_qmHelpcallMerges PRIMARY KEY (HelpcallId)
GO

CREATE INDEX IX_qmHelpcallMerges_MergedIntoId ON qmHelpcallMerges (MergedIntoId)
GO
