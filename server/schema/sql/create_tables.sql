-- Tables of the catalog, in alphabetical order, with their columns, identities, nullability and
-- defaults. Bit columns are smallint 0/1; names the system compares are citext.

CREATE EXTENSION IF NOT EXISTS citext
GO

CREATE TABLE qmAlertIgnores (
  Id integer GENERATED ALWAYS AS IDENTITY,
  AlertType smallint NOT NULL,
  MachineId integer NULL,
  WmiId varchar(255) NULL,
  ItemType citext NULL,
  ItemDescription varchar(255) NULL,
  AutoChange smallint NOT NULL DEFAULT 1
)
GO

CREATE TABLE qmAlerts (
  Id integer GENERATED ALWAYS AS IDENTITY,
  MachineId integer NULL,
  ItemId integer NULL,
  ItemType citext NOT NULL,
  ItemDescription varchar(255) NOT NULL,
  AlertType smallint NOT NULL DEFAULT 0,
  OldValue varchar(255) NULL,
  NewValue varchar(255) NULL,
  ValueType integer NULL,
  AlertTimeInfo timestamp(3) NOT NULL,
  Email varchar(255) NULL,
  SMS varchar(30) NULL,
  Sent smallint NOT NULL DEFAULT 0,
  RemindMe timestamp(3) NULL,
  IsSuppressed smallint NOT NULL DEFAULT 0
)
GO

CREATE TABLE qmAliases (
  Id integer GENERATED ALWAYS AS IDENTITY,
  AliasType citext NOT NULL,
  AliasDescription citext NOT NULL,
  ItemId integer NOT NULL
)
GO

CREATE TABLE qmAppointments (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  OwnerId integer NOT NULL,
  Description varchar(255) NULL,
  Location varchar(255) NULL,
  StartDate timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP,
  EndDate timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP,
  Reminder smallint NOT NULL DEFAULT 0,
  Notice integer NULL,
  Notes text NULL
)
GO

CREATE TABLE qmArticles (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  OwnerId integer NOT NULL,
  CategoryId integer NOT NULL DEFAULT -1,
  DatePosted timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP,
  Subject varchar(255) NOT NULL,
  Question text NULL,
  Article text NULL,
  DisplayOrder integer NOT NULL DEFAULT 0
)
GO

CREATE TABLE qmAttachments (
  Id integer GENERATED ALWAYS AS IDENTITY,
  ItemId integer NULL,
  ItemType citext NULL,
  FilePath varchar(600) NULL
)
GO

CREATE TABLE qmCategories (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  ParentId integer NULL,
  Category varchar(255) NOT NULL,
  DisplayOrder integer NOT NULL DEFAULT 0,
  Ancestry varchar(255) NULL,
  DisplayStyle smallint NOT NULL DEFAULT 0,
  Visibility smallint NOT NULL DEFAULT 0,
  IsRSS smallint NOT NULL DEFAULT 1,
  IsHelpdesk smallint NOT NULL DEFAULT 1,
  IsCalendar smallint NOT NULL DEFAULT 1,
  IsInventory smallint NOT NULL DEFAULT 1,
  RSSTitle varchar(255) NULL,
  RSSDescription varchar(255) NULL,
  RSSLink varchar(255) NULL
)
GO

CREATE TABLE qmContacts (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  OwnerId integer NULL,
  IsCustomer smallint NOT NULL DEFAULT 0,
  FileAs citext NULL,
  FirstName varchar(50) NULL,
  LastName varchar(50) NULL,
  JobTitle varchar(255) NULL,
  Organization varchar(255) NULL,
  Email varchar(255) NULL,
  WorkPhone varchar(30) NULL,
  HomePhone varchar(30) NULL,
  MobilePhone varchar(30) NULL,
  FaxNumber varchar(30) NULL,
  Address text NULL,
  Postal text NULL,
  Notes text NULL,
  ParentId integer NULL,
  CustomerAutoPriority smallint NOT NULL DEFAULT 3,
  CustomerAutoAssignToId integer NULL
)
GO

CREATE TABLE qmCurrencies (
  Id integer GENERATED ALWAYS AS IDENTITY,
  Description varchar(50) NULL,
  CurrencySymbol char(1) NULL DEFAULT '$',
  Abbreviation char(3) NULL,
  DefaultExchange double precision NULL DEFAULT 1.0
)
GO

CREATE TABLE qmDisks (
  Id integer GENERATED ALWAYS AS IDENTITY,
  PNPDeviceId integer NOT NULL,
  CompressionMethod varchar(50) NULL,
  DiskSize bigint NULL,
  InterfaceType varchar(64) NULL,
  Partitions smallint NULL
)
GO

CREATE TABLE qmFolders (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  OwnerId integer NULL,
  ParentId integer NULL,
  Description varchar(255) NOT NULL
)
GO

CREATE TABLE qmGroupItems (
  Id integer GENERATED ALWAYS AS IDENTITY,
  ItemType citext NULL,
  ItemId integer NULL,
  GroupId integer NULL,
  ViewOnly smallint NOT NULL DEFAULT 1
)
GO

CREATE TABLE qmGroups (
  Id integer GENERATED ALWAYS AS IDENTITY,
  GroupName varchar(50) NULL
)
GO

CREATE TABLE qmGroupUsers (
  Id integer GENERATED ALWAYS AS IDENTITY,
  GroupId integer NULL,
  UserId integer NULL
)
GO

CREATE TABLE qmHelpcalls (
  Id integer GENERATED ALWAYS AS IDENTITY (START WITH 10000),
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  OwnerId integer NULL,
  DateOpened timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP,
  AssignedToId integer NULL,
  CategoryId integer NULL,
  Subject varchar(255) NULL,
  Status smallint NOT NULL DEFAULT 0,
  Priority smallint NOT NULL DEFAULT 3,
  Closed smallint NOT NULL DEFAULT 0,
  DateClosed timestamp(3) NULL,
  Details text NULL,
  CustomerId integer NULL,
  CustomerType citext NULL,
  CustomerName varchar(80) NULL,
  CustomerCompany varchar(255) NULL,
  CustomerEmail varchar(255) NULL,
  CustomerPhone varchar(30) NULL,
  CustomerTimezoneOffset integer NULL,
  ResponseRequired smallint NOT NULL DEFAULT 1,
  PreferedResponseMethod smallint NOT NULL DEFAULT 0
)
GO

CREATE TABLE qmMachines (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  Tag varchar(255) NULL,
  IsAudited smallint NOT NULL DEFAULT 0,
  MachineName citext NULL,
  PrimaryBus varchar(32) NULL,
  SecondaryBus varchar(32) NULL,
  BiosType varchar(255) NULL,
  BiosVersion varchar(127) NULL,
  OperatingSystem varchar(255) NULL,
  BuildNumber varchar(32) NULL,
  ServicePack varchar(127) NULL,
  LastBoot timestamp(3) NULL,
  DomainRole smallint NULL,
  RegisteredUser varchar(255) NULL,
  ProductCode varchar(255) NULL,
  SuiteMask integer NULL,
  Version varchar(32) NULL,
  CurrentTimeZone integer NULL,
  DomainName varchar(255) NULL,
  Make varchar(255) NULL,
  Model varchar(127) NULL,
  PartOfDomain smallint NULL,
  TotalPhysicalMemory bigint NULL,
  UserName varchar(127) NULL,
  UserRealName varchar(127) NULL,
  LastAudited timestamp(3) NULL,
  AlertLevel smallint NOT NULL DEFAULT 0,
  AlertStatus smallint NOT NULL DEFAULT 0,
  Description varchar(255) NULL,
  LocationId integer NULL,
  ContactId integer NULL,
  ParentId integer NULL,
  ModelNumber varchar(50) NULL,
  SerialNumber varchar(50) NULL,
  BarcodeNumber varchar(30) NULL,
  NextCheckup timestamp(3) NULL,
  VendorId integer NULL,
  OrderNumber varchar(50) NULL,
  DateAcquired timestamp(3) NULL,
  Cost numeric(19,4) NULL,
  Currency char(3) NULL,
  ExchangeRate double precision NULL DEFAULT 1.0,
  PaymentType smallint NULL DEFAULT 0,
  TerminationDate timestamp(3) NULL,
  SalvageValue numeric(19,4) NULL,
  DepreciationMethod varchar(50) NULL,
  DepreciationRate real NULL,
  WarrantyExpires timestamp(3) NULL,
  WarrantyDetails varchar(50) NULL,
  Notes text NULL,
  CustomerId integer NULL,
  CustomerType citext NULL,
  IsDecommissioned smallint NOT NULL DEFAULT 0,
  BiosReleaseDate timestamp(3) NULL,
  AuditMethod smallint NOT NULL DEFAULT 1
)
GO

CREATE TABLE qmMachinesSoftware (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  IsAudited smallint NOT NULL DEFAULT 0,
  IsMSI smallint NOT NULL DEFAULT 0,
  Description varchar(255) NULL,
  WmiId varchar(255) NULL,
  ProductID varchar(255) NULL,
  RegUser varchar(255) NULL,
  RegCompany varchar(255) NULL,
  SpecificVersion varchar(50) NULL,
  MachineId integer NOT NULL,
  SoftwareId integer NOT NULL,
  InstalledById integer NULL,
  InstallDate timestamp(3) NULL,
  Status smallint NULL,
  Notes text NULL,
  AlertLevel smallint NOT NULL DEFAULT 0,
  AlertStatus smallint NOT NULL DEFAULT 0
)
GO

CREATE TABLE qmMessages (
  Id integer GENERATED ALWAYS AS IDENTITY,
  OldMsgId integer NULL,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  OwnerId integer NULL,
  FolderId integer NULL,
  HelpcallId integer NULL,
  BCCList text NULL,
  Body text NULL,
  CCList text NULL,
  DateSent timestamp(3) NULL,
  DateReceived timestamp(3) NULL,
  ExtraHeaders text NULL,
  MsgId varchar(70) NULL,
  Organization varchar(255) NULL,
  Priority smallint NOT NULL DEFAULT 2,
  Recipients text NULL,
  MessageReferences varchar(255) NULL,
  ReplyTo text NULL,
  Sender varchar(255) NULL,
  Subject varchar(255) NULL,
  Status smallint NOT NULL DEFAULT 0,
  UID varchar(70) NULL,
  ContentType varchar(32) NOT NULL DEFAULT 'text/plain'
)
GO

CREATE TABLE qmMiscellany (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  OwnerId integer NULL,
  Description varchar(255) NULL,
  SiteId integer NULL,
  Total integer NOT NULL DEFAULT 0,
  Threshhold integer NOT NULL DEFAULT 0,
  Notes text NULL
)
GO

CREATE TABLE qmMiscellanyLoans (
  Id integer GENERATED ALWAYS AS IDENTITY,
  MiscellanyId integer NOT NULL,
  LoanedTo varchar(255) NOT NULL,
  UsageCount integer NOT NULL DEFAULT 1,
  DateDue timestamp(3) NULL
)
GO

CREATE TABLE qmModuleUsers (
  Id integer GENERATED ALWAYS AS IDENTITY,
  UserId integer NOT NULL,
  ModuleCode integer NULL
)
GO

CREATE TABLE qmMonitors (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  NetworkId integer NOT NULL,
  MachineName citext NOT NULL,
  TimeZoneOffset integer NOT NULL DEFAULT 0,
  MonitorURL varchar(1024) NULL,
  SnapshotDir varchar(1024) NULL,
  AuditNetwork smallint NOT NULL DEFAULT 1,
  AuditPeriod integer NOT NULL DEFAULT 60,
  ScanNew smallint NOT NULL DEFAULT 1,
  ScanUnaudited smallint NOT NULL DEFAULT 1,
  ScanExisting smallint NOT NULL DEFAULT 1,
  ScanMon smallint NOT NULL DEFAULT 0,
  MonStart smallint NOT NULL DEFAULT 0,
  MonStop smallint NOT NULL DEFAULT 24,
  ScanTue smallint NOT NULL DEFAULT 0,
  TueStart smallint NOT NULL DEFAULT 0,
  TueStop smallint NOT NULL DEFAULT 24,
  ScanWed smallint NOT NULL DEFAULT 0,
  WedStart smallint NOT NULL DEFAULT 0,
  WedStop smallint NOT NULL DEFAULT 24,
  ScanThu smallint NOT NULL DEFAULT 0,
  ThuStart smallint NOT NULL DEFAULT 0,
  ThuStop smallint NOT NULL DEFAULT 24,
  ScanFri smallint NOT NULL DEFAULT 0,
  FriStart smallint NOT NULL DEFAULT 0,
  FriStop smallint NOT NULL DEFAULT 24,
  ScanSat smallint NOT NULL DEFAULT 0,
  SatStart smallint NOT NULL DEFAULT 0,
  SatStop smallint NOT NULL DEFAULT 24,
  ScanSun smallint NOT NULL DEFAULT 0,
  SunStart smallint NOT NULL DEFAULT 0,
  SunStop smallint NOT NULL DEFAULT 24,
  ThreadMax integer NOT NULL DEFAULT 5,
  SessionId integer NULL
)
GO

CREATE TABLE qmNetworkAdapters (
  Id integer GENERATED ALWAYS AS IDENTITY,
  PNPDeviceId integer NOT NULL,
  AdapterType varchar(255) NULL,
  MACAddress varchar(255) NULL,
  NetConnectionID varchar(255) NULL
)
GO

CREATE TABLE qmNetworkMachines (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  NetworkId integer NOT NULL,
  MachineId integer NULL,
  RemoteName citext NULL,
  Authority varchar(255) NULL,
  UserName varchar(255) NULL,
  Password varchar(50) NULL,
  AlertLevel smallint NOT NULL DEFAULT 1,
  Status integer NULL
)
GO

CREATE TABLE qmNetworks (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  OwnerId integer NULL,
  ParentId integer NULL,
  LocationId integer NULL,
  Description varchar(255) NOT NULL,
  RemoteName citext NULL,
  Authority varchar(255) NULL,
  UserName varchar(255) NULL,
  Password varchar(128) NULL,
  NetType integer NULL,
  RangeStart integer NULL,
  RangeEnd integer NULL,
  DisplayType integer NULL,
  Status varchar(50) NULL,
  Notes varchar(255) NULL
)
GO

CREATE TABLE qmOptions (
  Id integer GENERATED ALWAYS AS IDENTITY,
  OrganizationName varchar(255) NULL,
  BaseCurrency char(3) NOT NULL DEFAULT 'USD',
  CurrencySymbol char(1) NOT NULL DEFAULT '$'
)
GO

CREATE TABLE qmOrganizations (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  OwnerId integer NULL,
  IsManagedSite smallint NOT NULL DEFAULT 0,
  IsPublisher smallint NOT NULL DEFAULT 0,
  IsVendor smallint NOT NULL DEFAULT 0,
  IsServiceProvider smallint NOT NULL DEFAULT 0,
  IsCustomer smallint NOT NULL DEFAULT 0,
  Description varchar(255) NULL,
  GeneralPhone varchar(30) NULL,
  SalesPhone varchar(30) NULL,
  SupportPhone varchar(30) NULL,
  FaxNumber varchar(30) NULL,
  GeneralEmail varchar(255) NULL,
  SalesEmail varchar(255) NULL,
  SupportEmail varchar(255) NULL,
  RegisteredEmail varchar(255) NULL,
  WebSite varchar(255) NULL,
  NewsGroups varchar(255) NULL,
  Address text NULL,
  Postal text NULL,
  Notes text NULL,
  CustomerAutoPriority smallint NOT NULL DEFAULT 3,
  CustomerAutoAssignToId integer NULL
)
GO

CREATE TABLE qmPNPDevices (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  Tag varchar(255) NULL,
  DeviceType varchar(50) NOT NULL,
  CustomType varchar(50) NULL,
  IsAudited smallint NOT NULL DEFAULT 0,
  Description varchar(255) NULL,
  ConfigManagerErrorCode integer NULL,
  ConfigManagerUserConfig smallint NOT NULL DEFAULT 0,
  WmiId varchar(255) NULL,
  InstallDate timestamp(3) NULL,
  Make varchar(255) NULL,
  AlertLevel smallint NULL DEFAULT 0,
  AlertStatus smallint NOT NULL DEFAULT 0,
  LocationId integer NULL,
  OriginalMachineId integer NULL,
  MachineId integer NULL,
  Model varchar(255) NULL,
  ModelNumber varchar(128) NULL,
  SerialNumber varchar(50) NULL,
  BarcodeNumber varchar(30) NULL,
  VendorId integer NULL,
  OrderNumber varchar(50) NULL,
  DateAcquired timestamp(3) NULL,
  Cost numeric(19,4) NULL,
  Currency char(3) NULL,
  ExchangeRate double precision NULL DEFAULT 1.0,
  PaymentType smallint NULL DEFAULT 0,
  TerminationDate timestamp(3) NULL,
  SalvageValue numeric(19,4) NULL,
  DepreciationMethod varchar(50) NULL,
  DepreciationRate real NULL,
  WarrantyExpires timestamp(3) NULL,
  WarrantyDetails varchar(50) NULL,
  Notes text NULL
)
GO

CREATE TABLE qmProcessors (
  Id integer GENERATED ALWAYS AS IDENTITY,
  PNPDeviceId integer NOT NULL,
  AddressWidth smallint NULL,
  Architecture smallint NULL,
  ExtClock integer NULL,
  L2CacheSize integer NULL,
  MaxClockSpeed integer NULL,
  ProcessorType smallint NOT NULL DEFAULT 2,
  Revision integer NULL
)
GO

CREATE TABLE qmProjects (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  Ancestry varchar(255) NULL,
  ParentId integer NULL,
  OwnerId integer NOT NULL,
  IsPublic smallint NOT NULL DEFAULT 1,
  TeamLeaderId integer NULL,
  ProjectName varchar(50) NULL,
  Deadline timestamp(3) NULL
)
GO

CREATE TABLE qmReferences (
  Id integer GENERATED ALWAYS AS IDENTITY,
  ItemId integer NULL,
  ItemType citext NULL,
  RefId integer NULL,
  RefType citext NULL
)
GO

CREATE TABLE qmSlots (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  IsAudited smallint NOT NULL DEFAULT 0,
  MachineId integer NOT NULL,
  Tag varchar(50) NOT NULL,
  CurrentUsage smallint NOT NULL DEFAULT 2,
  SlotDesignation varchar(50) NULL,
  SupportsHotPlug smallint NOT NULL DEFAULT 0
)
GO

CREATE TABLE qmSnapshots (
  Id integer GENERATED ALWAYS AS IDENTITY,
  MachineId integer NOT NULL,
  SnapshotDate timestamp(3) NOT NULL,
  Snapshot bytea NOT NULL
)
GO

CREATE TABLE qmSoftware (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  Product citext NULL,
  PublisherId integer NULL,
  HelpLink varchar(255) NULL,
  Version citext NULL,
  Platform varchar(50) NULL,
  Notes text NULL
)
GO

-- Id takes no automatic number and the table has no key: writers supply the Id.
CREATE TABLE qmSoftwareAliases (
  Id integer NOT NULL,
  AliasType citext NOT NULL,
  Product citext NOT NULL,
  Version citext NOT NULL,
  Publisher citext NOT NULL,
  ItemId integer NOT NULL
)
GO

CREATE TABLE qmSoftwareItems (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  SoftwareId integer NOT NULL,
  LocationId integer NULL,
  Type smallint NOT NULL DEFAULT 0,
  MediaType varchar(50) NULL,
  LicenseType smallint NULL DEFAULT 0,
  LicenseCount integer NULL DEFAULT 0,
  SerialNumber varchar(50) NULL,
  BarcodeNumber varchar(30) NULL,
  VendorId integer NULL,
  OrderNumber varchar(50) NULL,
  DateAcquired timestamp(3) NULL,
  Cost numeric(19,4) NULL,
  Currency char(3) NULL,
  ExchangeRate double precision NOT NULL DEFAULT 1.0,
  PaymentType smallint NOT NULL DEFAULT 0,
  TerminationDate timestamp(3) NULL,
  SalvageValue numeric(19,4) NULL,
  DepreciationMethod varchar(50) NULL,
  DepreciationRate real NULL,
  WarrantyExpires timestamp(3) NULL,
  WarrantyDetails varchar(50) NULL,
  Notes text NULL
)
GO

CREATE TABLE qmTasks (
  Id integer GENERATED ALWAYS AS IDENTITY,
  IsArchived smallint NOT NULL DEFAULT 0,
  ArchivedDate timestamp(3) NULL,
  OwnerId integer NOT NULL,
  AssignedToId integer NULL,
  Description varchar(255) NULL,
  ProjectId integer NULL,
  IsPublic smallint NOT NULL DEFAULT 1,
  InheritsPermissions smallint NOT NULL DEFAULT 1,
  Priority smallint NULL,
  StartDate timestamp(3) NULL,
  DueDate timestamp(3) NULL,
  Completed smallint NOT NULL DEFAULT 0,
  EndDate timestamp(3) NULL,
  EstimatedCost numeric(19,4) NULL,
  Notes text NULL,
  Scheduled integer NOT NULL DEFAULT 0,
  Revised integer NOT NULL DEFAULT 0,
  ElapsedTime integer NOT NULL DEFAULT 0
)
GO

CREATE TABLE qmUserConfigs (
  ProfileId integer NOT NULL,
  UserName citext NULL,
  Password varchar(255) NULL,
  SiteId integer NULL,
  WebSession integer NULL,
  WinSession integer NULL,
  SOAPSession integer NULL,
  MonitorSession integer NULL,
  PageSize integer NOT NULL DEFAULT 7,
  ShowNavBar smallint NOT NULL DEFAULT 0,
  StartPage varchar(50) NOT NULL DEFAULT 'wpSystemWelcome',
  TimeZoneOffset integer NOT NULL DEFAULT 0,
  DefaultLanguage smallint NOT NULL DEFAULT 0,
  Signature text NULL,
  SMS varchar(30) NULL
)
GO

CREATE TABLE qmVideoControllers (
  Id integer GENERATED ALWAYS AS IDENTITY,
  PNPDeviceId integer NOT NULL,
  AdapterRAM bigint NULL,
  CurrentBitsPerPixel smallint NULL,
  CurrentHorizontalResolution integer NULL,
  CurrentRefreshRate integer NULL,
  CurrentVerticalResolution integer NULL
)
GO

CREATE TABLE rb_folder (
  Id integer GENERATED ALWAYS AS IDENTITY,
  folder_name varchar(60) NOT NULL,
  parent_id integer NOT NULL
)
GO

CREATE TABLE rb_item (
  Id integer GENERATED ALWAYS AS IDENTITY,
  folder_id integer NOT NULL,
  item_name varchar(60) NOT NULL,
  item_size integer NULL,
  item_type integer NOT NULL DEFAULT 1,
  modified timestamp(3) NOT NULL,
  deleted timestamp(3) NULL,
  template bytea NULL
)
GO
