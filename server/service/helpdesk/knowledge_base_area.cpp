#include "server/service/helpdesk/knowledge_base_area.h"

#include "server/service/core/data_readers.h"
#include "server/service/core/module_sets.h"

namespace vex::service {

using namespace modules;
using Binary = KnowledgeBaseArea::Binary;
using Code = KnowledgeBaseArea::Code;
using contract::TResultCode;

namespace {

// The FAQ shows a category to the public while its Visibility and that of every category above
// it is 0 and none of them is archived (Ancestry holds the ids from the top down to the
// category itself); an article is public when its category is.
std::string PublicCategory(std::string_view alias) {
  const std::string a(alias);
  return a + ".Ancestry IS NOT NULL AND NOT EXISTS (SELECT 1 FROM qmCategories hidden WHERE "
             "(hidden.Visibility <> 0 OR hidden.IsArchived <> 0) AND ('.' || " + a +
         ".Ancestry || '.') LIKE ('%.' || hidden.Id || '.%'))";
}

std::string PublicArticle() {
  return "Z.CategoryId IN (SELECT shown.Id FROM qmCategories shown WHERE " + PublicCategory("shown") + ")";
}

data::Dataset Named(data::Dataset dataset, std::string name) {
  dataset.name = std::move(name);
  return dataset;
}

}  // namespace

Binary KnowledgeBaseArea::GetCategoriesDA(const std::string& t, std::int32_t page, std::int32_t size,
                                          const std::string& order, std::int32_t& total, Code& r) {
  return GetFilteredListDA(Context(), t, kHelpDesk, "Categories", {}, {}, {page, size, order, nullptr}, total, r);
}

Code KnowledgeBaseArea::RenameArticleCategory(const std::string& t, std::int32_t id, const std::string& name) {
  ServiceContext& context = Context();
  const Code result = CheckAccess(context, t, kHelpDesk);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  data::RefuseTooLong(context.Environment().Schema().GetDataset("Categories"), {{"Category", name}});
  context.Db().Execute("UPDATE qmCategories SET Category = $1 WHERE Id = $2", {name, id});
  return result;
}

Binary KnowledgeBaseArea::GetFaqArticleDA(std::int32_t id, Code& r) {
  r = TResultCode::VEX_RESULT_OK;
  return SingleDataset(OpenDatasetWhere(Context(), "Articles", "Z.Id = :aId AND " + PublicArticle(), {{"aId", id}}));
}

Binary KnowledgeBaseArea::GetFaqCategoriesDA(Code& r) {
  r = TResultCode::VEX_RESULT_OK;
  return SingleDataset(OpenDatasetWhere(Context(), "Categories", PublicCategory("Z")));
}

// A category that is not public answers as an unknown one: no name and no rows; its
// sub-categories and articles are hidden with it.
Binary KnowledgeBaseArea::GetFaqCategoryDA(std::int32_t id, std::string& name, Code& r) {
  ServiceContext& context = Context();
  r = TResultCode::VEX_RESULT_OK;
  const data::NamedValues params{{"aId", id}};
  data::Dataset category = OpenDatasetWhere(context, "Categories", "Z.Id = :aId AND " + PublicCategory("Z"), params);
  name.clear();
  if (!category.rows.empty()) {
    const data::Value& text = category.rows[0][data::FieldIndex(category.fields, "Category", category.name)];
    if (!text.IsNull()) name = text.AsString();
  }
  DatasetOutput output;
  output.Add(Named(std::move(category), "Category"));
  output.Add(OpenDatasetWhere(context, "Categories", "Z.ParentId = :aId AND " + PublicCategory("Z"), params));
  output.Add(OpenDatasetWhere(context, "Articles", "Z.CategoryId = :aId AND " + PublicArticle(), params));
  return std::move(output).Finish();
}

}  // namespace vex::service
