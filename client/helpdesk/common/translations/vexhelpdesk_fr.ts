<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HelpdeskCommands</name>
    <message>
        <location filename="../helpdesk_commands.cpp" line="26"/>
        <source>Renaming Folder</source>
        <translation>Renommage du dossier</translation>
    </message>
    <message>
        <location filename="../helpdesk_commands.cpp" line="27"/>
        <source>Renaming Category</source>
        <translation>Renommage de la catégorie</translation>
    </message>
    <message>
        <location filename="../helpdesk_commands.cpp" line="35"/>
        <source>Getting Folders</source>
        <translation>Chargement des dossiers</translation>
    </message>
    <message>
        <location filename="../helpdesk_commands.cpp" line="36"/>
        <source>Getting categories</source>
        <translation>Chargement des catégories</translation>
    </message>
    <message>
        <location filename="../helpdesk_commands.cpp" line="49"/>
        <location filename="../helpdesk_commands.cpp" line="59"/>
        <source>Getting helpcalls</source>
        <translation>Chargement des appels d&apos;assistance</translation>
    </message>
</context>
<context>
    <name>HelpdeskDialogs</name>
    <message>
        <location filename="../helpdesk_dialogs.cpp" line="47"/>
        <source>New Message Folder</source>
        <translation>Nouveau dossier de messages</translation>
    </message>
    <message>
        <location filename="../helpdesk_dialogs.cpp" line="47"/>
        <location filename="../helpdesk_dialogs.cpp" line="90"/>
        <source>Folder Description</source>
        <translation>Nom du dossier</translation>
    </message>
    <message>
        <location filename="../helpdesk_dialogs.cpp" line="55"/>
        <source>Getting Folders</source>
        <translation>Chargement des dossiers</translation>
    </message>
    <message>
        <location filename="../helpdesk_dialogs.cpp" line="63"/>
        <source>New Category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message>
        <location filename="../helpdesk_dialogs.cpp" line="63"/>
        <source>Category name</source>
        <translation>Nom de la catégorie</translation>
    </message>
    <message>
        <location filename="../helpdesk_dialogs.cpp" line="77"/>
        <source>The server did not store the category.</source>
        <translation>Le serveur n&apos;a pas enregistré la catégorie.</translation>
    </message>
    <message>
        <location filename="../helpdesk_dialogs.cpp" line="83"/>
        <source>Getting Categories</source>
        <translation>Chargement des catégories</translation>
    </message>
    <message>
        <location filename="../helpdesk_dialogs.cpp" line="90"/>
        <source>Rename Folder</source>
        <translation>Renommer le dossier</translation>
    </message>
    <message>
        <location filename="../helpdesk_dialogs.cpp" line="92"/>
        <source>Rename Category</source>
        <translation>Renommer la catégorie</translation>
    </message>
    <message>
        <location filename="../helpdesk_dialogs.cpp" line="92"/>
        <source>Category Name</source>
        <translation>Nom de la catégorie</translation>
    </message>
</context>
<context>
    <name>vex::client::MergeHelpcallsWizard</name>
    <message>
        <location filename="../merge_helpcalls_wizard.cpp" line="14"/>
        <source>Merge into which helpcall</source>
        <translation>Fusionner dans quel appel d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../merge_helpcalls_wizard.cpp" line="16"/>
        <source>The messages and references of the selected helpcall(s) move to the helpcall you choose, where the subject and details of each are kept as a note in its activity. The selected helpcall(s) are then deleted.</source>
        <translation>Les messages et les références des appels sélectionnés passent dans l&apos;appel choisi, où l&apos;objet et les détails de chacun sont conservés en note dans son activité. Les appels sélectionnés sont ensuite supprimés.</translation>
    </message>
    <message>
        <location filename="../merge_helpcalls_wizard.cpp" line="19"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../merge_helpcalls_wizard.cpp" line="20"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../merge_helpcalls_wizard.cpp" line="22"/>
        <source>Helpcall Merge Wizard</source>
        <translation>Assistant de fusion d&apos;appels</translation>
    </message>
    <message>
        <location filename="../merge_helpcalls_wizard.cpp" line="56"/>
        <source>The helpcall Merge Wizard will merge two or more helpcalls into a single helpcall on your VEX Server.</source>
        <translation>L&apos;assistant de fusion réunit deux appels d&apos;assistance ou plus en un seul appel sur votre serveur VEX.</translation>
    </message>
    <message>
        <location filename="../merge_helpcalls_wizard.cpp" line="57"/>
        <source>In order to continue, you must select the helpcall into which the selected helpcall(s) should be merged.</source>
        <translation>Pour continuer, choisissez l&apos;appel dans lequel le ou les appels sélectionnés doivent être fusionnés.</translation>
    </message>
    <message>
        <location filename="../merge_helpcalls_wizard.cpp" line="59"/>
        <source>Any references to the old helpcall(s) will then be updated to point to the helpcall that you merge them into and the old helpcalls will be deleted.</source>
        <translation>Les références aux anciens appels pointeront ensuite vers l&apos;appel choisi, et les anciens appels seront supprimés.</translation>
    </message>
</context>
<context>
    <name>vex::client::NameDialog</name>
    <message>
        <location filename="../name_dialog.cpp" line="66"/>
        <source>You must enter a value</source>
        <translation>Vous devez saisir une valeur</translation>
    </message>
    <message>
        <location filename="../name_dialog.cpp" line="79"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../name_dialog.cpp" line="80"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../name_dialog.cpp" line="81"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>vex::client::SafeHtmlView</name>
    <message>
        <location filename="../safe_html_view.cpp" line="41"/>
        <source>This link cannot be opened from here:
%1</source>
        <translation>Ce lien ne peut pas être ouvert d&apos;ici :
%1</translation>
    </message>
    <message>
        <location filename="../safe_html_view.cpp" line="44"/>
        <source>Open this link?
%1</source>
        <translation>Ouvrir ce lien ?
%1</translation>
    </message>
</context>
</TS>
