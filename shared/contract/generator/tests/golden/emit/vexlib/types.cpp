// generated from MiniLib.xml, do not edit
#include "vexlib/types.h"

namespace vex::contract {

const rpc::TypeInfo TTags::kType{"TTags", nullptr, &rpc::CreateInstance<TTags>};
TTags::TTags() = default;
TTags::~TTags() = default;

const rpc::TypeInfo TItems::kType{"TItems", nullptr, &rpc::CreateInstance<TItems>};
TItems::TItems() = default;
TItems::~TItems() = default;

const rpc::TypeInfo TBlobs::kType{"TBlobs", nullptr, &rpc::CreateInstance<TBlobs>};
TBlobs::TBlobs() = default;
TBlobs::~TBlobs() = default;

const rpc::TypeInfo TBigItem::kType{"TBigItem", &TItem::kType, &rpc::CreateInstance<TBigItem>};
TBigItem::TBigItem() = default;
TBigItem::~TBigItem() = default;

void TBigItem::Assign(const rpc::ComplexType& source) {
  rpc::RequireAssignable(source, kType, *this);
  if (&source == this) return;
  TItem::Assign(source);
  const auto& from = static_cast<const TBigItem&>(source);
  Weight = from.Weight;
}

void TBigItem::WriteFields(rpc::ValueWriter& writer) const {
  writer.WriteBoolean("Active", Active);
  writer.WriteDateTime("Added", Added);
  writer.WriteInteger("id", id);
  writer.WriteString("Name", Name);
  writer.WriteBinary("Picture", &*Picture);
  rpc::WriteEnumValue(writer, "Status", Status);
  writer.WriteArray("Tags", &*Tags);
  writer.WriteInt64("Weight", Weight);
}

void TBigItem::ReadFields(rpc::ValueReader& reader) {
  Active = reader.ReadBoolean("Active");
  Added = reader.ReadDateTime("Added");
  id = reader.ReadInteger("id");
  Name = reader.ReadString("Name");
  Picture.Reset(reader.ReadBinary("Picture"));
  Status = rpc::ReadEnumValue<TStatus>(reader, "Status");
  Tags.Reset(rpc::ReadArrayOf<TTags>(reader, "Tags"));
  Weight = reader.ReadInt64("Weight");
}

const rpc::TypeInfo TItem::kType{"TItem", nullptr, &rpc::CreateInstance<TItem>};
TItem::TItem() = default;
TItem::~TItem() = default;

void TItem::Assign(const rpc::ComplexType& source) {
  rpc::RequireAssignable(source, kType, *this);
  if (&source == this) return;
  const auto& from = static_cast<const TItem&>(source);
  id = from.id;
  Name = from.Name;
  Status = from.Status;
  Tags->Assign(*from.Tags);
  *Picture = *from.Picture;
  Added = from.Added;
  Active = from.Active;
}

void TItem::WriteFields(rpc::ValueWriter& writer) const {
  writer.WriteBoolean("Active", Active);
  writer.WriteDateTime("Added", Added);
  writer.WriteInteger("id", id);
  writer.WriteString("Name", Name);
  writer.WriteBinary("Picture", &*Picture);
  rpc::WriteEnumValue(writer, "Status", Status);
  writer.WriteArray("Tags", &*Tags);
}

void TItem::ReadFields(rpc::ValueReader& reader) {
  Active = reader.ReadBoolean("Active");
  Added = reader.ReadDateTime("Added");
  id = reader.ReadInteger("id");
  Name = reader.ReadString("Name");
  Picture.Reset(reader.ReadBinary("Picture"));
  Status = rpc::ReadEnumValue<TStatus>(reader, "Status");
  Tags.Reset(rpc::ReadArrayOf<TTags>(reader, "Tags"));
}

const rpc::TypeInfo TOptions::kType{"TOptions", nullptr, &rpc::CreateInstance<TOptions>};
TOptions::TOptions() = default;
TOptions::~TOptions() = default;

void TOptions::Assign(const rpc::ComplexType& source) {
  rpc::RequireAssignable(source, kType, *this);
  if (&source == this) return;
  const auto& from = static_cast<const TOptions&>(source);
  Title = from.Title;
  Answer = from.Answer;
  Size = from.Size;
  Mode = from.Mode;
}

void TOptions::WriteFields(rpc::ValueWriter& writer) const {
  writer.WriteInteger("Size", Size);
  writer.WriteString("Title", Title);
  if (Answer || Mode) writer.WriteString("Answer", Answer.value_or(std::string{}));
  if (Mode) rpc::WriteEnumValue(writer, "Mode", *Mode);
}

void TOptions::ReadFields(rpc::ValueReader& reader) {
  Size = reader.ReadInteger("Size");
  Title = reader.ReadString("Title");
  if (reader.HasValue("Answer")) Answer = reader.ReadString("Answer");
  if (reader.HasValue("Mode")) Mode = rpc::ReadEnumValue<TStatus>(reader, "Mode");
}

const rpc::TypeInfo TFolder::kType{"TFolder", nullptr, &rpc::CreateInstance<TFolder>};
TFolder::TFolder() = default;
TFolder::~TFolder() = default;

void TFolder::Assign(const rpc::ComplexType& source) {
  rpc::RequireAssignable(source, kType, *this);
  if (&source == this) return;
  const auto& from = static_cast<const TFolder&>(source);
  Items = rpc::CloneOf(from.Items.get());
  Cover = rpc::CloneOf(from.Cover.get());
  Parent = rpc::CloneOf(from.Parent.get());
}

void TFolder::WriteFields(rpc::ValueWriter& writer) const {
  writer.WriteBinary("Cover", Cover.get());
  writer.WriteArray("Items", Items.get());
  writer.WriteStruct("Parent", Parent.get());
}

void TFolder::ReadFields(rpc::ValueReader& reader) {
  Cover = reader.ReadBinary("Cover");
  Items = rpc::ReadArrayOf<TItems>(reader, "Items");
  Parent = rpc::ReadStructOf<TFolder>(reader, "Parent");
}

}  // namespace vex::contract
