<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>vex::client::HtmlEditorWindow</name>
    <message>
        <location filename="../html_editor_window.cpp" line="45"/>
        <source>Smallest</source>
        <translation>Très petit</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="46"/>
        <source>Small</source>
        <translation>Petit</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="47"/>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="48"/>
        <source>Larger</source>
        <translation>Grand</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="49"/>
        <source>Largest</source>
        <translation>Très grand</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="52"/>
        <source>Highlight</source>
        <translation>Surligner</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="53"/>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="54"/>
        <source>Indent</source>
        <translation>Retrait +</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="55"/>
        <source>Outdent</source>
        <translation>Retrait -</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="56"/>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="57"/>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="161"/>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="163"/>
        <source>Open...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="164"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="166"/>
        <location filename="../html_editor_window.cpp" line="532"/>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="167"/>
        <location filename="../html_editor_window.cpp" line="595"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="168"/>
        <source>Page Setup</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="169"/>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="171"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="174"/>
        <source>Undo</source>
        <translation>Annuler la frappe</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="175"/>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="177"/>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="178"/>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="179"/>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="180"/>
        <location filename="../html_editor_window.cpp" line="245"/>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="181"/>
        <source>Select All</source>
        <translation>Sélectionner tout</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="182"/>
        <location filename="../html_editor_window.cpp" line="559"/>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="195"/>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="196"/>
        <source>&lt;BR&gt; Tags</source>
        <translation>Balises &lt;BR&gt;</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="197"/>
        <source>Show Invisible &amp;Gridlines</source>
        <translation>Afficher le &amp;quadrillage invisible</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="204"/>
        <source>Source...</source>
        <translation>Source...</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="206"/>
        <location filename="../html_editor_window.cpp" line="303"/>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="207"/>
        <source>Horizontal Line</source>
        <translation>Ligne horizontale</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="208"/>
        <source>Hyperlink</source>
        <translation>Lien hypertexte</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="210"/>
        <source>HTML...</source>
        <translation>HTML...</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="211"/>
        <source>Line Break</source>
        <translation>Saut de ligne</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="212"/>
        <source>Paragraph</source>
        <translation>Paragraphe</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="213"/>
        <source>Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="214"/>
        <source>Non-Breaking Space</source>
        <translation>Espace insécable</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="216"/>
        <location filename="../html_editor_window.cpp" line="357"/>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="218"/>
        <location filename="../html_editor_window.cpp" line="232"/>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="219"/>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="220"/>
        <source>Center</source>
        <translation>Centré</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="221"/>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="222"/>
        <source>Justify</source>
        <translation>Justifié</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="230"/>
        <source>Numbers</source>
        <translation>Numéros</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="231"/>
        <location filename="../html_editor_window.cpp" line="300"/>
        <source>Bullets</source>
        <translation>Puces</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="233"/>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="234"/>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="235"/>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="240"/>
        <source>Increase Indent</source>
        <translation>Augmenter le retrait</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="242"/>
        <source>Decrease Indent</source>
        <translation>Diminuer le retrait</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="243"/>
        <source>Choose...</source>
        <translation>Choisir...</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="247"/>
        <source>Color...</source>
        <translation>Couleur...</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="252"/>
        <source>Page Properties...</source>
        <translation>Propriétés de la page...</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="254"/>
        <source>Font Color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="255"/>
        <source>Back Color</source>
        <translation>Couleur de surlignage</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="257"/>
        <source>&amp;Table...</source>
        <translation>&amp;Tableau...</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="258"/>
        <location filename="../html_editor_window.cpp" line="260"/>
        <source>&amp;Column</source>
        <translation>&amp;Colonne</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="259"/>
        <location filename="../html_editor_window.cpp" line="261"/>
        <source>&amp;Row</source>
        <translation>&amp;Ligne</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="262"/>
        <source>&amp;Merge Cells</source>
        <translation>&amp;Fusionner les cellules</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="263"/>
        <source>S&amp;plit Cell</source>
        <translation>&amp;Fractionner la cellule</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="264"/>
        <source>Table/Cell P&amp;roperties...</source>
        <translation>P&amp;ropriétés du tableau ou de la cellule...</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="267"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="269"/>
        <source>What&apos;s This</source>
        <translation>Qu&apos;est-ce que c&apos;est ?</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="285"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="287"/>
        <source>&amp;Edit</source>
        <translation>&amp;Edition</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="289"/>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="290"/>
        <source>Text Size</source>
        <translation>Taille du texte</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="292"/>
        <location filename="../html_editor_window.cpp" line="307"/>
        <source>Insert</source>
        <translation>Insertion</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="295"/>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="296"/>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="299"/>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="302"/>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="306"/>
        <source>T&amp;able</source>
        <translation>T&amp;ableau</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="308"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="310"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="358"/>
        <source>Font size</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="359"/>
        <source>HTML Editor</source>
        <translation>Éditeur HTML</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="419"/>
        <source>Pos: %1</source>
        <translation>Pos : %1</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="420"/>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="425"/>
        <source>Table (%1 columns, %2 rows)</source>
        <translation>Tableau (%1 colonnes, %2 lignes)</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="449"/>
        <source>The document could not be loaded: %1 Saving is off, so that the text it replaces is kept.</source>
        <translation>Le document n&apos;a pas pu être chargé : %1 L&apos;enregistrement est désactivé, afin que le texte qu&apos;il remplacerait soit conservé.</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="508"/>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="508"/>
        <location filename="../html_editor_window.cpp" line="532"/>
        <source>HTML Files</source>
        <translation>Fichiers HTML</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="517"/>
        <source>The file %1 could not be read.</source>
        <translation>Le fichier %1 n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="538"/>
        <source>The file %1 could not be written.</source>
        <translation>Le fichier %1 n&apos;a pas pu être écrit.</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="559"/>
        <source>Find what:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="560"/>
        <source>The text was not found.</source>
        <translation>Le texte est introuvable.</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="567"/>
        <location filename="../html_editor_window.cpp" line="622"/>
        <source>The file %1 is not a picture that can be read.</source>
        <translation>Le fichier %1 n&apos;est pas une image lisible.</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="595"/>
        <source>Insert Table</source>
        <translation>Insérer le tableau</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="607"/>
        <source>Modify</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <location filename="../html_editor_window.cpp" line="607"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vex::client::HtmlLinkDialog</name>
    <message>
        <location filename="../html_link_dialog.cpp" line="56"/>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <location filename="../html_link_dialog.cpp" line="57"/>
        <source>Link information</source>
        <translation>Informations sur le lien</translation>
    </message>
    <message>
        <location filename="../html_link_dialog.cpp" line="58"/>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <location filename="../html_link_dialog.cpp" line="59"/>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
    <message>
        <location filename="../html_link_dialog.cpp" line="60"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../html_link_dialog.cpp" line="61"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>vex::client::HtmlPagePropertiesDialog</name>
    <message>
        <location filename="../html_page_properties_dialog.cpp" line="64"/>
        <source>Page Properties</source>
        <translation>Propriétés de la page</translation>
    </message>
    <message>
        <location filename="../html_page_properties_dialog.cpp" line="65"/>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <location filename="../html_page_properties_dialog.cpp" line="66"/>
        <source>Default Colors</source>
        <translation>Couleurs par défaut</translation>
    </message>
    <message>
        <location filename="../html_page_properties_dialog.cpp" line="67"/>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <location filename="../html_page_properties_dialog.cpp" line="68"/>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <location filename="../html_page_properties_dialog.cpp" line="69"/>
        <source>Visited Link</source>
        <translation>Lien visité</translation>
    </message>
    <message>
        <location filename="../html_page_properties_dialog.cpp" line="70"/>
        <source>Active Link</source>
        <translation>Lien actif</translation>
    </message>
    <message>
        <location filename="../html_page_properties_dialog.cpp" line="71"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../html_page_properties_dialog.cpp" line="72"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>vex::client::HtmlTableDialog</name>
    <message>
        <location filename="../html_table_dialog.cpp" line="24"/>
        <location filename="../html_table_dialog.cpp" line="28"/>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="25"/>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="26"/>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="27"/>
        <source>Center</source>
        <translation>Centré</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="29"/>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="30"/>
        <source>Middle</source>
        <translation>Milieu</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="31"/>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="32"/>
        <source>Baseline</source>
        <translation>Ligne de base</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="226"/>
        <source>Table Properties</source>
        <translation>Propriétés du tableau</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="227"/>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="228"/>
        <source>Number of columns:</source>
        <translation>Nombre de colonnes :</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="229"/>
        <source>Number of rows:</source>
        <translation>Nombre de lignes :</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="230"/>
        <location filename="../html_table_dialog.cpp" line="235"/>
        <location filename="../html_table_dialog.cpp" line="246"/>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="231"/>
        <source>Cell spacing:</source>
        <translation>Espacement des cellules :</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="232"/>
        <source>Cell padding:</source>
        <translation>Marge des cellules :</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="233"/>
        <location filename="../html_table_dialog.cpp" line="240"/>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="234"/>
        <source>Border</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="236"/>
        <location filename="../html_table_dialog.cpp" line="238"/>
        <source>Color...</source>
        <translation>Couleur...</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="237"/>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="239"/>
        <source>Cell Attributes</source>
        <translation>Attributs de cellule</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="241"/>
        <source>Vertical Alignment:</source>
        <translation>Alignement vertical :</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="242"/>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="243"/>
        <source>BG Color...</source>
        <translation>Couleur de fond...</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="244"/>
        <source>Border Color...</source>
        <translation>Couleur de bordure...</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="245"/>
        <source>Background Picture:</source>
        <translation>Image d&apos;arrière-plan :</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="252"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../html_table_dialog.cpp" line="252"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>vex::client::HtmlTextDialog</name>
    <message>
        <location filename="../html_text_dialog.cpp" line="53"/>
        <location filename="../html_text_dialog.cpp" line="54"/>
        <source>HTML Source</source>
        <translation>Source HTML</translation>
    </message>
    <message>
        <location filename="../html_text_dialog.cpp" line="53"/>
        <source>Insert Raw HTML</source>
        <translation>Insérer du HTML brut</translation>
    </message>
    <message>
        <location filename="../html_text_dialog.cpp" line="55"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../html_text_dialog.cpp" line="55"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../html_text_dialog.cpp" line="56"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../html_text_dialog.cpp" line="56"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>vex::client::PictureFiles</name>
    <message>
        <location filename="../picture_files.cpp" line="18"/>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
</context>
<context>
    <name>vex::client::TextDocumentControl</name>
    <message>
        <location filename="../text_document_control.cpp" line="35"/>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location filename="../text_document_control.cpp" line="36"/>
        <source>Formatted</source>
        <translation>Préformaté</translation>
    </message>
    <message>
        <location filename="../text_document_control.cpp" line="37"/>
        <source>Numbered List</source>
        <translation>Liste numérotée</translation>
    </message>
    <message>
        <location filename="../text_document_control.cpp" line="38"/>
        <source>Bulleted List</source>
        <translation>Liste à puces</translation>
    </message>
    <message>
        <location filename="../text_document_control.cpp" line="39"/>
        <source>Heading %1</source>
        <translation>Titre %1</translation>
    </message>
    <message>
        <location filename="../text_document_control.cpp" line="237"/>
        <source>The document is larger than %1 MB.</source>
        <translation>Le document dépasse %1 Mo.</translation>
    </message>
</context>
</TS>
