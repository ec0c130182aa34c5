// The knowledge base through the real stack: the FAQ that the portal reads without a session
// serves only what is meant for the public, the technicians' category operations, and articles
// stored in their safe form whoever writes them.
#include <gtest/gtest.h>

#include "server/service/helpdesk/tests/helpdesk_scene.h"
#include "server/service/tests/support/streams.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

// Top (public) > Printers (public) > Internal (hidden) > Deep (public itself, hidden above);
// Retired is public but archived. One article in each.
class KnowledgeBase : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = AddCategory("Top", 0, 0);
    printers_ = AddCategory("Printers", top_, 0);
    internal_ = AddCategory("Internal", printers_, 1);
    deep_ = AddCategory("Deep", internal_, 0);
    retired_ = AddCategory("Retired", top_, 0);
    // Archiving is set after the insert, so Retired stays public while only archived.
    scene_.Value("UPDATE qmCategories SET IsArchived = 1 WHERE Id = " + std::to_string(retired_));
    for (std::int32_t category : {top_, printers_, internal_, deep_, retired_}) {
      // Each article's subject comes from its category's name, so Top's article is "About Top".
      scene_.Value("INSERT INTO qmArticles (OwnerId, CategoryId, Subject, Article) SELECT " +
                   std::to_string(scene_.AdminId()) + ", Id, 'About ' || Category, '<p>text</p>' "
                   "FROM qmCategories WHERE Id = " + std::to_string(category));
    }
  }
  // A parent of 0 makes a root category. Internal is the only one created with visibility 1.
  std::int32_t AddCategory(const std::string& name, std::int32_t parent, int visibility) {
    return scene_.Number("INSERT INTO qmCategories (Category, ParentId, Visibility) VALUES ('" + name + "', " +
                         (parent == 0 ? "NULL" : std::to_string(parent)) + ", " + std::to_string(visibility) +
                         ") RETURNING Id");
  }
  std::int32_t ArticleOf(std::int32_t category) {
    // Number expects exactly one article in the category, as SetUp creates.
    return scene_.Number("SELECT Id FROM qmArticles WHERE CategoryId = " + std::to_string(category));
  }

  HelpDeskScene scene_;
  // Declared after scene_, so the scene exists before its service is bound here.
  contract::IVexService& service_ = scene_.Service();
  std::int32_t top_ = 0, printers_ = 0, internal_ = 0, deep_ = 0, retired_ = 0;
};

TEST_F(KnowledgeBase, TheFaqServesOnlyPublicCategoriesAndTheirArticles) {
  TResultCode code{};
  const data::DataStream all = Decoded(service_.GetFaqCategoriesDA(code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  // Internal is hidden, Deep sits under it and Retired is archived, so only Top and Printers are
  // listed.
  EXPECT_EQ(Column(*all.FindDataset("Categories"), "Category"), (std::vector<std::string>{"\"Top\"", "\"Printers\""}));

  std::string name;
  const data::DataStream top = Decoded(service_.GetFaqCategoryDA(top_, name, code));
  EXPECT_EQ(name, "Top");
  EXPECT_EQ(Column(*top.FindDataset("Category"), "Category"), std::vector<std::string>{"\"Top\""});
  EXPECT_EQ(Column(*top.FindDataset("Categories"), "Category"), std::vector<std::string>{"\"Printers\""});
  EXPECT_EQ(Column(*top.FindDataset("Articles"), "Subject"), std::vector<std::string>{"\"About Top\""});

  // Each of these must give an empty answer with an OK code, not an error, and the name reset to
  // empty.
  for (std::int32_t hidden : {internal_, deep_, retired_, 999}) {
    const data::DataStream none = Decoded(service_.GetFaqCategoryDA(hidden, name, code));
    EXPECT_EQ(name, "") << hidden;
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    for (const char* dataset : {"Category", "Categories", "Articles"}) {
      ASSERT_NE(none.FindDataset(dataset), nullptr) << dataset;
      EXPECT_TRUE(none.FindDataset(dataset)->rows.empty()) << dataset << " of " << hidden;
    }
    // 999 has no article to look up.
    if (hidden != 999) {
      EXPECT_TRUE(DatasetIn(service_.GetFaqArticleDA(ArticleOf(hidden), code), "Articles").rows.empty()) << hidden;
    }
  }
  // A public category's article still comes back, so the empty answers above come from filtering,
  // not from a failing call.
  EXPECT_EQ(DatasetIn(service_.GetFaqArticleDA(ArticleOf(printers_), code), "Articles").rows.size(), 1u);
}

TEST_F(KnowledgeBase, TechniciansPageRenameAndSeeEveryCategory) {
  std::int32_t total = -1;
  TResultCode code{};
  // The total counts all five categories, hidden and archived ones included. Sorted names run
  // Deep, Internal, Printers, Retired, Top, and the arguments 1 and 2 yield the first two.
  const data::DataStream page = Decoded(service_.GetCategoriesDA(scene_.Token(), 1, 2, "Category ASC", total, code));
  EXPECT_EQ(total, 5);
  EXPECT_EQ(Column(*page.FindDataset("Categories"), "Category"), (std::vector<std::string>{"\"Deep\"", "\"Internal\""}));
  // The ampersand and quotes must be stored exactly as sent.
  EXPECT_EQ(service_.RenameArticleCategory(scene_.Token(), printers_, "Printers & 'Scanners'"), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Value("SELECT Category FROM qmCategories WHERE Id = " + std::to_string(printers_)),
            "Printers & 'Scanners'");
  EXPECT_EQ(service_.RenameArticleCategory("no token", printers_, "Other"), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
}

// What a caller other than the client may send: a script, an event handler, a javascript: link
// and local files as pictures, beside what an article may hold (web and mail pictures).
constexpr char kHostileArticle[] =
    "<body onload=\"steal()\"><p>Hi<script>steal()</script></p><img src=\"http://x.org/x.png\" onerror=\"steal()\">"
    "<a href=\"javascript:steal()\">link</a><img src=\"file:///etc/passwd\"><img src=\"/home/ann/local.png\">"
    "<img src=\"cid:part1\"></body>";
// The script, the onload, onerror and javascript: attributes, and the file and local picture
// sources are dropped, while the http and cid pictures are kept.
constexpr char kCleanArticle[] =
    "<body><p>Hi</p><img src=\"http://x.org/x.png\"><a>link</a><img><img><img src=\"cid:part1\"></body>";

TEST_F(KnowledgeBase, ArticlesAreStoredCleanedWhicheverOperationWritesThem) {
  TResultCode code{};
  data::Delta insert = scene_.EmptyDelta("Articles");
  // Id -1 marks the row as new. The fields come from the server's own schema.
  AddInsert(insert, {{"Id", -1}, {"CategoryId", top_}, {"Subject", "Hostile"}, {"Question", kHostileArticle},
                     {"Article", kHostileArticle}, {"DisplayOrder", 0}});
  service_.UpdateArticlesDA(scene_.Token(), Encoded({insert}).get(), code);
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  const std::int32_t id = scene_.Number("SELECT Id FROM qmArticles WHERE Subject = 'Hostile'");
  const data::Dataset stored = DatasetIn(service_.GetArticleDA(scene_.Token(), id, code), "Articles");
  EXPECT_EQ(Cell(stored, 0, "Question").AsString(), kCleanArticle);
  EXPECT_EQ(Cell(stored, 0, "Article").AsString(), kCleanArticle);

  // The second write path must clean the article too. Reading it by direct SQL shows the cleaning
  // happened on the write, not on the read.
  service_.UpdateData(scene_.Token(), Encoded({UpdateOfFirstRow(stored, {{"Article", kHostileArticle}})}).get(), code);
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Value("SELECT Article FROM qmArticles WHERE Id = " + std::to_string(id)), kCleanArticle);
}

}  // namespace
}  // namespace vex::service::testing
