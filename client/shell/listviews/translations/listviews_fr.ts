<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>FilterBuilder</name>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="22"/>
        <source>All of these hold</source>
        <translation>Toutes ces conditions sont remplies</translation>
    </message>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="23"/>
        <source>Any of these holds</source>
        <translation>Au moins une de ces conditions est remplie</translation>
    </message>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="24"/>
        <source>The first holds and none of the others</source>
        <translation>La première est remplie et aucune des autres</translation>
    </message>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="25"/>
        <source>The first holds or not one of the others</source>
        <translation>La première est remplie, ou l&apos;une des autres ne l&apos;est pas</translation>
    </message>
</context>
<context>
    <name>vex::client::CategoryTreeView</name>
    <message>
        <location filename="../category_tree_view.cpp" line="12"/>
        <source>Unpublished</source>
        <translation>Non publié</translation>
    </message>
</context>
<context>
    <name>vex::client::FieldChooserDialog</name>
    <message>
        <location filename="../field_chooser_dialog.cpp" line="18"/>
        <source>Field Chooser</source>
        <translation>Choix des colonnes</translation>
    </message>
</context>
<context>
    <name>vex::client::FilterBuilderDialog</name>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="40"/>
        <source>Filter Builder</source>
        <translation>Générateur de filtre</translation>
    </message>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="42"/>
        <source>Field or group</source>
        <translation>Champ ou groupe</translation>
    </message>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="42"/>
        <source>Operator</source>
        <translation>Opérateur</translation>
    </message>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="42"/>
        <source>Values</source>
        <translation>Valeurs</translation>
    </message>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="47"/>
        <source>Add &amp;condition</source>
        <translation>Ajouter une &amp;condition</translation>
    </message>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="48"/>
        <source>Add &amp;group</source>
        <translation>Ajouter un &amp;groupe</translation>
    </message>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="49"/>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <location filename="../filter_builder_dialog.cpp" line="97"/>
        <source>values, separated by ;</source>
        <translation>valeurs, séparées par ;</translation>
    </message>
    <message>
        <source>The condition on &quot;%1&quot; with %2 needs one value.</source>
        <translation>La condition sur « %1 » avec %2 demande une valeur.</translation>
    </message>
    <message>
        <source>The condition on &quot;%1&quot; with %2 needs two values, separated by ;</source>
        <translation>La condition sur « %1 » avec %2 demande deux valeurs, séparées par ;</translation>
    </message>
    <message>
        <source>The condition on &quot;%1&quot; with %2 needs at least one value.</source>
        <translation>La condition sur « %1 » avec %2 demande au moins une valeur.</translation>
    </message>
</context>
<context>
    <name>vex::client::FilterRow</name>
    <message>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
</context>
<context>
    <name>vex::client::GridRowsModel</name>
    <message>
        <location filename="../grid_rows_model.cpp" line="182"/>
        <source>%1: %2 (%3)</source>
        <translation>%1 : %2 (%3)</translation>
    </message>
</context>
<context>
    <name>vex::client::ListGrid</name>
    <message>
        <source>A filter made with Search holds this list.</source>
        <translation>Un filtre créé avec Rechercher s&apos;applique à cette liste.</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Effacer le filtre</translation>
    </message>
    <message>
        <location filename="../list_grid.cpp" line="279"/>
        <source>Group by This Column</source>
        <translation>Grouper par cette colonne</translation>
    </message>
    <message>
        <location filename="../list_grid.cpp" line="280"/>
        <source>Ungroup</source>
        <translation>Dégrouper</translation>
    </message>
    <message>
        <location filename="../list_grid.cpp" line="281"/>
        <source>Field Chooser...</source>
        <translation>Choix des colonnes...</translation>
    </message>
</context>
<context>
    <name>vex::client::PagingBar</name>
    <message>
        <location filename="../paging_bar.cpp" line="19"/>
        <source>Getting data...</source>
        <translation>Chargement des données...</translation>
    </message>
    <message>
        <location filename="../paging_bar.cpp" line="20"/>
        <location filename="../paging_bar.cpp" line="68"/>
        <source>No records</source>
        <translation>Aucun enregistrement</translation>
    </message>
    <message>
        <location filename="../paging_bar.cpp" line="21"/>
        <location filename="../paging_bar.cpp" line="69"/>
        <source>Rows %1 to %2 of %3 total</source>
        <translation>Lignes %1 à %2 sur %3 au total</translation>
    </message>
    <message>
        <location filename="../paging_bar.cpp" line="57"/>
        <source>First page</source>
        <translation>Première page</translation>
    </message>
    <message>
        <location filename="../paging_bar.cpp" line="58"/>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <location filename="../paging_bar.cpp" line="59"/>
        <source>Rows per page</source>
        <translation>Lignes par page</translation>
    </message>
    <message>
        <location filename="../paging_bar.cpp" line="60"/>
        <source>Apply the page size</source>
        <translation>Appliquer la taille de page</translation>
    </message>
    <message>
        <location filename="../paging_bar.cpp" line="61"/>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <location filename="../paging_bar.cpp" line="62"/>
        <source>Last page</source>
        <translation>Dernière page</translation>
    </message>
</context>
<context>
    <name>NumberBoxes</name>
    <message>
        <source>&quot;%1&quot; is refused: this field takes no sign, it holds no negative number.</source>
        <translation>« %1 » est refusé : ce champ ne prend pas de signe, il ne contient aucun nombre négatif.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is refused: it has more than one decimal sign.</source>
        <translation>« %1 » est refusé : il a plus d&apos;un séparateur décimal.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is refused: digits are grouped by thousands only before the decimal sign &quot;%2&quot;.</source>
        <translation>« %1 » est refusé : les chiffres ne se groupent par milliers qu&apos;avant le séparateur décimal « %2 ».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is refused: its &quot;.&quot; may group thousands or stand for the decimal sign. Write &quot;%2&quot; or &quot;%3&quot;.</source>
        <translation>« %1 » est refusé : son « . » peut séparer les milliers ou tenir lieu de virgule. Écrivez « %2 » ou « %3 ».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number.</source>
        <translation>« %1 » n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is refused: this field takes at most %2 decimals.</source>
        <translation>« %1 » est refusé : ce champ prend au plus %2 décimales.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is refused: this field takes at most %2 significant digits.</source>
        <translation>« %1 » est refusé : ce champ prend au plus %2 chiffres significatifs.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is refused: this field cannot hold a number so large or so near zero.</source>
        <translation>« %1 » est refusé : ce champ ne peut pas contenir un nombre si grand ou si proche de zéro.</translation>
    </message>
</context>
<context>
    <name>UnitEdits</name>
    <message>
        <source>%1 is more than this field can hold.</source>
        <translation>%1 dépasse ce que ce champ peut contenir.</translation>
    </message>
    <message>
        <source>%1 is not a number.</source>
        <translation>%1 n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>Integer overflow: the period can be at most 2147483647 minutes (about 4085 years).</source>
        <translation>Dépassement de capacité : la période ne peut pas dépasser 2147483647 minutes (environ 4085 ans).</translation>
    </message>
</context>
<context>
    <name>FilterRow</name>
    <message>
        <source>&quot;%1&quot; is not a value of this field</source>
        <translation>« %1 » n&apos;est pas une valeur de ce champ</translation>
    </message>
</context>
</TS>
