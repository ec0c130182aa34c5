<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ArticleWindow</name>
    <message>
        <location filename="../article_window.cpp" line="52"/>
        <source>Subject</source>
        <translation>Objet</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="53"/>
        <source>The subject of the article, as the FAQ lists it</source>
        <translation>L&apos;objet de l&apos;article, tel que la FAQ l&apos;affiche</translation>
    </message>
    <message>
        <location filename="../report_pictures.cpp" line="70"/>
        <source>Receiving %1</source>
        <translation>Réception de %1</translation>
    </message>
</context>
<context>
    <name>vex::client::ArticleWindow</name>
    <message>
        <location filename="../article_window.cpp" line="138"/>
        <location filename="../article_window.cpp" line="207"/>
        <source>Article Details</source>
        <translation>Détails de l&apos;article</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="164"/>
        <location filename="../article_window.cpp" line="223"/>
        <source>Unpublished</source>
        <translation>Non publié</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="177"/>
        <source>You must enter a subject for the article</source>
        <translation>Vous devez saisir un objet pour l&apos;article</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="198"/>
        <source>Are you sure you want to delete this article?</source>
        <translation>Voulez-vous vraiment supprimer cet article ?</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="198"/>
        <source>Deleting article</source>
        <translation>Suppression de l&apos;article</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="205"/>
        <source>Last updated</source>
        <translation>Dernière mise à jour</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="221"/>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="222"/>
        <source>The category the article is published under</source>
        <translation>La catégorie sous laquelle l&apos;article est publié</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="224"/>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="225"/>
        <source>Edit Question</source>
        <translation>Modifier la question</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="226"/>
        <source>Article</source>
        <translation>Article</translation>
    </message>
    <message>
        <location filename="../article_window.cpp" line="227"/>
        <source>Edit Article</source>
        <translation>Modifier l&apos;article</translation>
    </message>
</context>
</TS>
