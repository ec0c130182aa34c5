<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CalendarPage</name>
    <message>
        <location filename="../calendar_page.cpp" line="101"/>
        <source>Getting appointment details</source>
        <translation>Chargement du rendez-vous</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="132"/>
        <location filename="../calendar_page.cpp" line="202"/>
        <source>Getting appointments</source>
        <translation>Chargement des rendez-vous</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="172"/>
        <source>Getting appointment list</source>
        <translation>Chargement de la liste des rendez-vous</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="187"/>
        <source>Are you sure you want to delete the selected appointment?</source>
        <translation>Voulez-vous vraiment supprimer le rendez-vous sélectionné ?</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="191"/>
        <source>Deleting appointment</source>
        <translation>Suppression du rendez-vous</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="195"/>
        <source>Unable to locate event id %1</source>
        <translation>Rendez-vous %1 introuvable</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="208"/>
        <location filename="../calendar_page.cpp" line="235"/>
        <source>Appointments</source>
        <translation>Rendez-vous</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="211"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="211"/>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="212"/>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="253"/>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="255"/>
        <source>Print the appointments of the chosen day</source>
        <translation>Imprimer les rendez-vous du jour choisi</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="256"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="258"/>
        <source>Preview the appointments of the chosen day</source>
        <translation>Afficher l&apos;aperçu des rendez-vous du jour choisi</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="259"/>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="261"/>
        <source>Get the most recent data from your server</source>
        <translation>Obtenir les données les plus récentes de votre serveur</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="262"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location filename="../calendar_page.cpp" line="264"/>
        <source>Delete the selected appointment</source>
        <translation>Supprimer le rendez-vous sélectionné</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <location filename="../home_page.cpp" line="40"/>
        <source>Overdue Tasks</source>
        <translation>Tâches en retard</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="40"/>
        <source>Your overdue tasks</source>
        <translation>Vos tâches en retard</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="42"/>
        <source>Active Tasks</source>
        <translation>Tâches actives</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="42"/>
        <source>Your active tasks</source>
        <translation>Vos tâches actives</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="44"/>
        <source>Today&apos;s Appointments</source>
        <translation>Rendez-vous du jour</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="44"/>
        <source>Your appointments today</source>
        <translation>Vos rendez-vous d&apos;aujourd&apos;hui</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="46"/>
        <source>New Messages</source>
        <translation>Nouveaux messages</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="46"/>
        <source>New messages received by your helpdesk</source>
        <translation>Nouveaux messages reçus par votre assistance</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="48"/>
        <source>Open Helpcalls</source>
        <translation>Appels ouverts</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="48"/>
        <source>Open helpcalls in your helpdesk</source>
        <translation>Appels ouverts dans votre assistance</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="50"/>
        <source>Machines</source>
        <translation>Machines</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="50"/>
        <source>Total number of machines in your IT Inventory</source>
        <translation>Nombre total de machines de votre inventaire informatique</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="52"/>
        <source>Alerts</source>
        <translation>Alertes</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="52"/>
        <source>Alerts for the sites you manage</source>
        <translation>Alertes des sites que vous gérez</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="65"/>
        <location filename="../home_page.cpp" line="116"/>
        <source>Calendar</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="66"/>
        <source>Helpdesk</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="67"/>
        <location filename="../home_page.cpp" line="118"/>
        <source>Inventory</source>
        <translation>Inventaire</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="76"/>
        <source>https://www.example.org/vex/support</source>
        <translation>https://www.example.org/vex/fr/support</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="98"/>
        <source>Quick Search</source>
        <translation>Recherche rapide</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="103"/>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="117"/>
        <source>Help Desk</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="126"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="127"/>
        <source>Quick Start</source>
        <translation>Prise en main</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="128"/>
        <source>Tutorials</source>
        <translation>Didacticiels</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="129"/>
        <source>Help Contents</source>
        <translation>Sommaire de l&apos;aide</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="130"/>
        <source>Technical Support</source>
        <translation>Support technique</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="230"/>
        <source>Getting home data</source>
        <translation>Chargement de la page d&apos;accueil</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="262"/>
        <source>Getting appointments</source>
        <translation>Chargement des rendez-vous</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="301"/>
        <source>VEX Today</source>
        <translation>VEX aujourd&apos;hui</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="320"/>
        <location filename="../home_page.cpp" line="321"/>
        <source>Criteria to be used to search for a contact</source>
        <translation>Critère de recherche d&apos;un contact</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="322"/>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="323"/>
        <source>Welcome to VEX Server</source>
        <translation>Bienvenue dans VEX Server</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="325"/>
        <source>If this is the first time you&apos;ve logged in to the software, a good place to start would be to add some users for your VEX Server.</source>
        <translation>Si c&apos;est votre première connexion au logiciel, commencez par créer quelques utilisateurs pour votre VEX Server.</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="328"/>
        <source>A user you create has no access to any of the modules of the server, such as the Calendar or Helpdesk, until you give him the rights to them.</source>
        <translation>Un utilisateur que vous créez n&apos;a accès à aucun module du serveur, comme l&apos;Agenda ou l&apos;Assistance, tant que vous ne lui en avez pas donné les droits.</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="331"/>
        <source>So once you&apos;ve created a user, make sure you assign the appropriate rights for the modules that you want the user to be able to use.</source>
        <translation>Une fois l&apos;utilisateur créé, attribuez-lui donc les droits des modules qu&apos;il doit pouvoir utiliser.</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="333"/>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="334"/>
        <source>Print a summary of your day</source>
        <translation>Imprimer le résumé de votre journée</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="335"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="336"/>
        <source>Preview a printed summary of your day</source>
        <translation>Afficher l&apos;aperçu du résumé de votre journée</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="337"/>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <location filename="../home_page.cpp" line="338"/>
        <source>Get the most recent data from your server</source>
        <translation>Récupérer les données les plus récentes du serveur</translation>
    </message>
</context>
<context>
    <name>InventoryCommands</name>
    <message>
        <location filename="../inventory_commands.cpp" line="21"/>
        <source>Handling alerts</source>
        <translation>Traitement des alertes</translation>
    </message>
    <message>
        <location filename="../inventory_commands.cpp" line="24"/>
        <source>Getting alerts</source>
        <translation>Chargement des alertes</translation>
    </message>
    <message>
        <location filename="../inventory_commands.cpp" line="26"/>
        <source>Updating machine status</source>
        <translation>Mise à jour de l&apos;état des machines</translation>
    </message>
    <message>
        <location filename="../inventory_commands.cpp" line="38"/>
        <source>Moving parts</source>
        <translation>Déplacement des pièces</translation>
    </message>
    <message>
        <source>Please select the spare parts to install.</source>
        <translation>Veuillez sélectionner les pièces détachées à installer.</translation>
    </message>
    <message>
        <location filename="../inventory_rules.cpp" line="21"/>
        <source>Unable to locate selected connection</source>
        <translation>Impossible de trouver la connexion sélectionnée</translation>
    </message>
    <message>
        <location filename="../inventory_rules.cpp" line="30"/>
        <source>Unable to locate selected part</source>
        <translation>Impossible de trouver la pièce sélectionnée</translation>
    </message>
</context>
<context>
    <name>ListPages</name>
    <message>
        <location filename="../calendar_pages.cpp" line="27"/>
        <source>Unknown contact type</source>
        <translation>Type de contact inconnu</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="47"/>
        <source>Getting projects</source>
        <translation>Chargement des projets</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="48"/>
        <source>Project Name</source>
        <translation>Nom du projet</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="49"/>
        <source>Active Tasks</source>
        <translation>Tâches actives</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="50"/>
        <source>Time Remaining</source>
        <translation>Temps restant</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="51"/>
        <location filename="../calendar_pages.cpp" line="71"/>
        <source>Owner</source>
        <translation>Propriétaire</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="52"/>
        <source>Projects</source>
        <translation>Projets</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="53"/>
        <source>Getting project details</source>
        <translation>Chargement du projet</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="54"/>
        <source>Are you sure you want to delete the selected projects?</source>
        <translation>Voulez-vous vraiment supprimer les projets sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="55"/>
        <source>Deleting projects</source>
        <translation>Suppression des projets</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="61"/>
        <source>Getting tasks</source>
        <translation>Chargement des tâches</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="62"/>
        <location filename="../inventory_pages.cpp" line="64"/>
        <location filename="../inventory_pages.cpp" line="230"/>
        <location filename="../inventory_pages.cpp" line="268"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="63"/>
        <location filename="../helpdesk_pages.cpp" line="131"/>
        <source>Priority</source>
        <translation>Priorité</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="64"/>
        <source>Due Date</source>
        <translation>Échéance</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="65"/>
        <source>Project</source>
        <translation>Projet</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="66"/>
        <location filename="../helpdesk_pages.cpp" line="105"/>
        <location filename="../helpdesk_pages.cpp" line="129"/>
        <source>Assigned To</source>
        <translation>Attribué à</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="67"/>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="68"/>
        <source>Completed</source>
        <translation>Terminée</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="69"/>
        <source>Start Date</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="70"/>
        <source>End Date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="73"/>
        <source>Tasks</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="74"/>
        <source>Getting task details</source>
        <translation>Chargement de la tâche</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="75"/>
        <source>Are you sure you want to delete the selected tasks?</source>
        <translation>Voulez-vous vraiment supprimer les tâches sélectionnées ?</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="76"/>
        <source>Deleting tasks</source>
        <translation>Suppression des tâches</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="84"/>
        <location filename="../calendar_pages.cpp" line="99"/>
        <source>Getting contacts</source>
        <translation>Chargement des contacts</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="85"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="86"/>
        <location filename="../system_pages.cpp" line="18"/>
        <source>File As</source>
        <translation>Classer sous</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="87"/>
        <location filename="../helpdesk_pages.cpp" line="107"/>
        <location filename="../helpdesk_pages.cpp" line="135"/>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="88"/>
        <location filename="../inventory_pages.cpp" line="217"/>
        <location filename="../system_pages.cpp" line="21"/>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="89"/>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="90"/>
        <source>Phone 2</source>
        <translation>Téléphone 2</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="91"/>
        <source>Phone 3</source>
        <translation>Téléphone 3</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="92"/>
        <location filename="../system_pages.cpp" line="25"/>
        <source>Fax Number</source>
        <translation>Fax</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="93"/>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="95"/>
        <source>Are you sure you want to delete the selected contacts?</source>
        <translation>Voulez-vous vraiment supprimer les contacts sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../calendar_pages.cpp" line="96"/>
        <source>Deleting contacts</source>
        <translation>Suppression des contacts</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="22"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="23"/>
        <source>Error inspecting MAC Address</source>
        <translation>Erreur à l&apos;inspection de l&apos;adresse MAC</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="24"/>
        <source>Error inspecting Machine Name</source>
        <translation>Erreur à l&apos;inspection du nom de la machine</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="25"/>
        <source>Error inspecting Motherboard information</source>
        <translation>Erreur à l&apos;inspection de la carte mère</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="26"/>
        <source>Error inspecting bios information</source>
        <translation>Erreur à l&apos;inspection du BIOS</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="27"/>
        <source>Error inspecting system information</source>
        <translation>Erreur à l&apos;inspection des informations système</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="28"/>
        <source>Error inspecting operating system details</source>
        <translation>Erreur à l&apos;inspection du système d&apos;exploitation</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="29"/>
        <source>Error inspecting PNP devices</source>
        <translation>Erreur à l&apos;inspection des périphériques PNP</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="30"/>
        <source>Error inspecting CPU information</source>
        <translation>Erreur à l&apos;inspection du processeur</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="31"/>
        <source>Error inspecting network adapters</source>
        <translation>Erreur à l&apos;inspection des cartes réseau</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="32"/>
        <source>Error inspecting video controllers</source>
        <translation>Erreur à l&apos;inspection des cartes graphiques</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="33"/>
        <source>Error inspecting slot configuration</source>
        <translation>Erreur à l&apos;inspection des emplacements</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="34"/>
        <source>Error inspecting disk information</source>
        <translation>Erreur à l&apos;inspection des disques</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="35"/>
        <source>Error inspecting devices</source>
        <translation>Erreur à l&apos;inspection des périphériques</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="36"/>
        <source>Error inspecting user account information</source>
        <translation>Erreur à l&apos;inspection des comptes utilisateurs</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="37"/>
        <source>Error inspecting system enclosure information</source>
        <translation>Erreur à l&apos;inspection du boîtier</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="38"/>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="39"/>
        <source>Audit Error</source>
        <translation>Erreur d&apos;audit</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="40"/>
        <source>Unknown Error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="41"/>
        <source>Disconnected</source>
        <translation>Déconnectée</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="42"/>
        <location filename="../cell_texts.cpp" line="43"/>
        <source>WMI not installed</source>
        <translation>WMI non installé</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="44"/>
        <location filename="../cell_texts.cpp" line="45"/>
        <source>Access Denied</source>
        <translation>Accès refusé</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="46"/>
        <source>Invalid credentials</source>
        <translation>Identifiants non valides</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="47"/>
        <source>RPC Server Unavailable</source>
        <translation>Serveur RPC indisponible</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="71"/>
        <source>WMI Error</source>
        <translation>Erreur WMI</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="76"/>
        <source>https://www.example.org/vex/netstatus/</source>
        <translation>https://www.example.org/vex/fr/netstatus/</translation>
    </message>
    <message>
        <location filename="../cell_texts.cpp" line="77"/>
        <source>https://www.example.org/vex/netstatus/wmierror.htm</source>
        <translation>https://www.example.org/vex/fr/netstatus/wmierror.htm</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="37"/>
        <location filename="../helpdesk_pages.cpp" line="148"/>
        <source>Getting helpcall details</source>
        <translation>Chargement de l&apos;appel d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="54"/>
        <source>Getting Folders</source>
        <translation>Chargement des dossiers</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="58"/>
        <location filename="../helpdesk_pages.cpp" line="68"/>
        <source>Getting folders</source>
        <translation>Chargement des dossiers</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="73"/>
        <location filename="../helpdesk_pages.cpp" line="81"/>
        <source>Getting categories</source>
        <translation>Chargement des catégories</translation>
    </message>
    <message>
        <location filename="../category_tree.cpp" line="80"/>
        <source>Moving articles</source>
        <translation>Déplacement des articles</translation>
    </message>
    <message>
        <location filename="../category_tree.cpp" line="91"/>
        <source>Are you sure you want to delete the selected category?</source>
        <translation>Voulez-vous vraiment supprimer la catégorie sélectionnée ?</translation>
    </message>
    <message>
        <location filename="../category_tree.cpp" line="94"/>
        <source>Deleting category</source>
        <translation>Suppression de la catégorie</translation>
    </message>
    <message>
        <location filename="../category_tree.cpp" line="100"/>
        <location filename="../category_tree.cpp" line="149"/>
        <location filename="../helpdesk_pages.cpp" line="75"/>
        <source>Unpublished</source>
        <translation>Non publiés</translation>
    </message>
    <message>
        <location filename="../category_tree.cpp" line="150"/>
        <source>Rename Category</source>
        <translation>Renommer la catégorie</translation>
    </message>
    <message>
        <location filename="../category_tree.cpp" line="151"/>
        <source>Rename the selected category</source>
        <translation>Renommer la catégorie sélectionnée</translation>
    </message>
    <message>
        <location filename="../category_tree.cpp" line="152"/>
        <source>Delete Category</source>
        <translation>Supprimer la catégorie</translation>
    </message>
    <message>
        <location filename="../category_tree.cpp" line="153"/>
        <source>Delete the selected category</source>
        <translation>Supprimer la catégorie sélectionnée</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="22"/>
        <location filename="../helpdesk_pages.cpp" line="60"/>
        <source>Inbox</source>
        <translation>Boîte de réception</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="23"/>
        <source>Sent Items</source>
        <translation>Éléments envoyés</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="24"/>
        <source>Drafts</source>
        <translation>Brouillons</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="126"/>
        <source>Moving messages</source>
        <translation>Déplacement des messages</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="136"/>
        <source>Are you sure you want to delete the selected folder?</source>
        <translation>Voulez-vous vraiment supprimer le dossier sélectionné ?</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="139"/>
        <source>Deleting folder</source>
        <translation>Suppression du dossier</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="146"/>
        <location filename="../helpdesk_pages.cpp" line="94"/>
        <source>Getting messages</source>
        <translation>Chargement des messages</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="196"/>
        <source>Rename Folder</source>
        <translation>Renommer le dossier</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="197"/>
        <source>Rename the selected folder</source>
        <translation>Renommer le dossier sélectionné</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="198"/>
        <source>Delete Folder</source>
        <translation>Supprimer le dossier</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp" line="199"/>
        <source>Delete the selected message folder</source>
        <translation>Supprimer le dossier de messages sélectionné</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="95"/>
        <source>Call ID</source>
        <translation>N° d&apos;appel</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="96"/>
        <location filename="../helpdesk_pages.cpp" line="128"/>
        <location filename="../helpdesk_pages.cpp" line="159"/>
        <source>Subject</source>
        <translation>Objet</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="97"/>
        <source>Sender</source>
        <translation>Expéditeur</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="103"/>
        <source>Date Sent</source>
        <translation>Envoyé le</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="104"/>
        <source>Call Status</source>
        <translation>État de l&apos;appel</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="106"/>
        <location filename="../helpdesk_pages.cpp" line="130"/>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="108"/>
        <source>Call Priority</source>
        <translation>Priorité de l&apos;appel</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="109"/>
        <location filename="../helpdesk_pages.cpp" line="132"/>
        <location filename="../inventory_pages.cpp" line="69"/>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="110"/>
        <source>Date Received</source>
        <translation>Reçu le</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="112"/>
        <source>Recipients</source>
        <translation>Destinataires</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="112"/>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="113"/>
        <source>Getting message details</source>
        <translation>Chargement du message</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="114"/>
        <source>Are you sure you want to delete the selected messages?</source>
        <translation>Voulez-vous vraiment supprimer les messages sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="115"/>
        <source>Deleting messages</source>
        <translation>Suppression des messages</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="125"/>
        <location filename="../page_commands.cpp" line="74"/>
        <source>Getting helpcalls</source>
        <translation>Chargement des appels d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="126"/>
        <source>Call No</source>
        <translation>N° d&apos;appel</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="133"/>
        <source>Opened</source>
        <translation>Ouvert le</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="134"/>
        <source>Date Closed</source>
        <translation>Clos le</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="136"/>
        <source>Customer Email</source>
        <translation>E-mail du client</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="137"/>
        <source>Customer Phone</source>
        <translation>Téléphone du client</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="138"/>
        <source>Timezone</source>
        <translation>Fuseau horaire</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="144"/>
        <source>Response Required</source>
        <translation>Réponse attendue</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="145"/>
        <source>Respond By</source>
        <translation>Répondre par</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="147"/>
        <source>Helpcalls</source>
        <translation>Appels d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="149"/>
        <source>Are you sure you want to delete the selected helpcalls?</source>
        <translation>Voulez-vous vraiment supprimer les appels d&apos;assistance sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="150"/>
        <source>Deleting helpcalls</source>
        <translation>Suppression des appels d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../category_tree.cpp" line="101"/>
        <location filename="../helpdesk_pages.cpp" line="158"/>
        <source>Getting articles</source>
        <translation>Chargement des articles</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="160"/>
        <source>Date Posted</source>
        <translation>Publié le</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="161"/>
        <source>Article No</source>
        <translation>N° d&apos;article</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="162"/>
        <source>Articles</source>
        <translation>Articles</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="163"/>
        <source>Getting article details</source>
        <translation>Chargement de l&apos;article</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="164"/>
        <source>Are you sure you want to delete the selected articles?</source>
        <translation>Voulez-vous vraiment supprimer les articles sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="165"/>
        <source>Deleting articles</source>
        <translation>Suppression des articles</translation>
    </message>
    <message>
        <location filename="../helpdesk_pages.cpp" line="167"/>
        <source>Delete Article</source>
        <translation>Supprimer l&apos;article</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="17"/>
        <source>Model Number</source>
        <translation>Référence du modèle</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="18"/>
        <source>Serial Number</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="19"/>
        <source>Barcode Number</source>
        <translation>Code-barres</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="20"/>
        <source>Vendor</source>
        <translation>Fournisseur</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="21"/>
        <source>Order Number</source>
        <translation>N° de commande</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="22"/>
        <source>Date Acquired</source>
        <translation>Date d&apos;acquisition</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="23"/>
        <source>Payment Amount</source>
        <translation>Montant payé</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="24"/>
        <source>Currency</source>
        <translation>Devise</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="25"/>
        <source>Exchange Rate</source>
        <translation>Taux de change</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="26"/>
        <source>Payment Type</source>
        <translation>Mode de paiement</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="27"/>
        <source>Termination Date</source>
        <translation>Date de fin de contrat</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="28"/>
        <source>Salvage Value</source>
        <translation>Valeur résiduelle</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="29"/>
        <source>Depreciation Method</source>
        <translation>Méthode d&apos;amortissement</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="30"/>
        <source>Depreciation Rate</source>
        <translation>Taux d&apos;amortissement</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="31"/>
        <source>Warranty Expires</source>
        <translation>Fin de garantie</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="39"/>
        <location filename="../inventory_pages.cpp" line="142"/>
        <location filename="../inventory_pages.cpp" line="172"/>
        <location filename="../inventory_pages.cpp" line="206"/>
        <source>Machine Name</source>
        <translation>Nom de la machine</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="40"/>
        <source>Operating System</source>
        <translation>Système d&apos;exploitation</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="41"/>
        <location filename="../inventory_pages.cpp" line="177"/>
        <source>Alert Status</source>
        <translation>État d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="42"/>
        <location filename="../inventory_pages.cpp" line="232"/>
        <source>Tag</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="43"/>
        <source>Primary Bus</source>
        <translation>Bus principal</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="44"/>
        <source>Secondary Bus</source>
        <translation>Bus secondaire</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="45"/>
        <source>Bios Type</source>
        <translation>Type de BIOS</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="46"/>
        <source>Bios Version</source>
        <translation>Version du BIOS</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="47"/>
        <source>Build Number</source>
        <translation>Numéro de build</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="48"/>
        <source>Service Pack</source>
        <translation>Service pack</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="49"/>
        <source>Last Boot</source>
        <translation>Dernier démarrage</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="50"/>
        <source>Domain Role</source>
        <translation>Rôle dans le domaine</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="51"/>
        <source>Registered User</source>
        <translation>Utilisateur enregistré</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="52"/>
        <source>Product Code</source>
        <translation>Code produit</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="53"/>
        <location filename="../inventory_pages.cpp" line="256"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="54"/>
        <source>Time Zone</source>
        <translation>Fuseau horaire</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="55"/>
        <source>Domain Name</source>
        <translation>Nom de domaine</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="56"/>
        <location filename="../inventory_pages.cpp" line="240"/>
        <source>Make</source>
        <translation>Marque</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="57"/>
        <location filename="../inventory_pages.cpp" line="241"/>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="58"/>
        <source>Part of Domain</source>
        <translation>Membre d&apos;un domaine</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="59"/>
        <source>Physical Memory</source>
        <translation>Mémoire physique</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="60"/>
        <location filename="../system_pages.cpp" line="17"/>
        <source>User Name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="61"/>
        <location filename="../inventory_pages.cpp" line="152"/>
        <source>User&apos;s Real Name</source>
        <translation>Nom réel de l&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="62"/>
        <location filename="../inventory_pages.cpp" line="154"/>
        <source>Last Audited</source>
        <translation>Dernier audit</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="63"/>
        <location filename="../inventory_pages.cpp" line="149"/>
        <location filename="../inventory_pages.cpp" line="176"/>
        <source>Alert Level</source>
        <translation>Niveau d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="65"/>
        <location filename="../inventory_pages.cpp" line="174"/>
        <location filename="../inventory_pages.cpp" line="231"/>
        <source>Location</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="66"/>
        <location filename="../inventory_pages.cpp" line="153"/>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="67"/>
        <source>Next Checkup</source>
        <translation>Prochaine révision</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="68"/>
        <location filename="../inventory_pages.cpp" line="151"/>
        <location filename="../inventory_pages.cpp" line="175"/>
        <source>Audit Method</source>
        <translation>Méthode d&apos;audit</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="70"/>
        <source>Customer Company</source>
        <translation>Société du client</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="83"/>
        <source>Openning knowledgebase article</source>
        <translation>Ouverture de l&apos;article de la base de connaissances</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="175"/>
        <source>Getting monitors</source>
        <translation>Chargement des moniteurs</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="105"/>
        <location filename="../network_page.cpp" line="176"/>
        <source>Getting networks</source>
        <translation>Chargement des réseaux</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="156"/>
        <location filename="../network_page.cpp" line="276"/>
        <source>Getting disconnected machines</source>
        <translation>Chargement des machines déconnectées</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="110"/>
        <source>VEX Deskhub has detected that you do not currently have any networks defined in your inventory. Would you like to run the Network Wizard now?</source>
        <translation>VEX Deskhub n&apos;a trouvé aucun réseau dans votre inventaire. Voulez-vous lancer l&apos;assistant de réseau maintenant ?</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="128"/>
        <source>Unknown device type</source>
        <translation>Type de périphérique inconnu</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="140"/>
        <location filename="../inventory_pages.cpp" line="165"/>
        <source>Getting network connections</source>
        <translation>Chargement des connexions réseau</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="141"/>
        <source>Remote Name</source>
        <translation>Nom distant</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="143"/>
        <source>Network Status</source>
        <translation>État réseau</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="150"/>
        <source>Machine Status</source>
        <translation>État de la machine</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="155"/>
        <source>Audit Status</source>
        <translation>État de l&apos;audit</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="156"/>
        <location filename="../inventory_pages.cpp" line="178"/>
        <source>Networks</source>
        <translation>Réseaux</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="158"/>
        <source>Getting Machine Details</source>
        <translation>Chargement de la machine</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="160"/>
        <source>No machine associated with this network connection</source>
        <translation>Aucune machine n&apos;est associée à cette connexion réseau</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="161"/>
        <source>Are you sure you want to remove the selected network connections?</source>
        <translation>Voulez-vous vraiment retirer les connexions réseau sélectionnées ?</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="162"/>
        <source>Disconnecting machines</source>
        <translation>Déconnexion des machines</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="168"/>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="173"/>
        <source>Last Audit</source>
        <translation>Dernier audit</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="179"/>
        <location filename="../inventory_pages.cpp" line="197"/>
        <source>Getting machine details</source>
        <translation>Chargement de la machine</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="180"/>
        <source>Are you sure you want to delete the selected Machines?</source>
        <translation>Voulez-vous vraiment supprimer les machines sélectionnées ?</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="181"/>
        <location filename="../inventory_pages.cpp" line="199"/>
        <source>Deleting machines</source>
        <translation>Suppression des machines</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="169"/>
        <location filename="../inventory_pages.cpp" line="178"/>
        <location filename="../network_page.cpp" line="275"/>
        <source>Getting machines</source>
        <translation>Chargement des machines</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="196"/>
        <source>Machines</source>
        <translation>Machines</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="198"/>
        <source>Are you sure you want to delete the selected machines?</source>
        <translation>Voulez-vous vraiment supprimer les machines sélectionnées ?</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="205"/>
        <source>Getting alerts</source>
        <translation>Chargement des alertes</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="207"/>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="208"/>
        <source>Alert Type</source>
        <translation>Type d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="215"/>
        <source>Alert Time</source>
        <translation>Date de l&apos;alerte</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="216"/>
        <source>Item Type</source>
        <translation>Type d&apos;élément</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="218"/>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="219"/>
        <source>Sent</source>
        <translation>Envoyée</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="221"/>
        <source>Alerts</source>
        <translation>Alertes</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="222"/>
        <source>Getting Alert Details</source>
        <translation>Chargement de l&apos;alerte</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="227"/>
        <source>Getting parts</source>
        <translation>Chargement des pièces</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="229"/>
        <source>Device Type</source>
        <translation>Type de périphérique</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="233"/>
        <source>Custom Type</source>
        <translation>Type personnalisé</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="234"/>
        <source>Entry Method</source>
        <translation>Mode de saisie</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="237"/>
        <source>Audited</source>
        <translation>Par audit</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="238"/>
        <source>Manual</source>
        <translation>Manuelle</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="242"/>
        <source>Original Machine</source>
        <translation>Machine d&apos;origine</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="243"/>
        <source>Warranty Details</source>
        <translation>Détails de la garantie</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="245"/>
        <source>Spare Parts</source>
        <translation>Pièces détachées</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="247"/>
        <source>Are you sure you want to delete the selected parts?</source>
        <translation>Voulez-vous vraiment supprimer les pièces sélectionnées ?</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="248"/>
        <source>Deleting parts</source>
        <translation>Suppression des pièces</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="253"/>
        <source>Getting software</source>
        <translation>Chargement des logiciels</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="254"/>
        <source>Product</source>
        <translation>Produit</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="255"/>
        <source>Publisher</source>
        <translation>Éditeur</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="257"/>
        <source>Platform</source>
        <translation>Plateforme</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="258"/>
        <source>Software and Licensing</source>
        <translation>Logiciels et licences</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="260"/>
        <source>Are you sure you want to destroy the selected Software?</source>
        <translation>Voulez-vous vraiment détruire les logiciels sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="261"/>
        <source>Deleting software product</source>
        <translation>Suppression du logiciel</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="267"/>
        <source>Getting miscellany</source>
        <translation>Chargement du matériel divers</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="269"/>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="270"/>
        <source>In Use</source>
        <translation>En service</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="271"/>
        <source>Available</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="276"/>
        <source>Threshold</source>
        <translation>Seuil</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="277"/>
        <source>Miscellany</source>
        <translation>Divers</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="279"/>
        <source>Are you sure you want to delete the selected miscellany?</source>
        <translation>Voulez-vous vraiment supprimer le matériel divers sélectionné ?</translation>
    </message>
    <message>
        <location filename="../inventory_pages.cpp" line="280"/>
        <source>Deleting miscellany</source>
        <translation>Suppression du matériel divers</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="16"/>
        <location filename="../system_pages.cpp" line="32"/>
        <source>Getting system users</source>
        <translation>Chargement des utilisateurs du système</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="19"/>
        <source>First Name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="20"/>
        <source>Last Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="22"/>
        <source>Work Phone</source>
        <translation>Téléphone professionnel</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="23"/>
        <source>Home Phone</source>
        <translation>Téléphone personnel</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="24"/>
        <source>Mobile Phone</source>
        <translation>Portable</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="26"/>
        <source>System Users</source>
        <translation>Utilisateurs du système</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="28"/>
        <source>Are you sure you want to delete the selected system users?</source>
        <translation>Voulez-vous vraiment supprimer les utilisateurs sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="29"/>
        <source>Deleting system users</source>
        <translation>Suppression des utilisateurs</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="38"/>
        <source>Getting system groups</source>
        <translation>Chargement des groupes du système</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="39"/>
        <source>Group Name</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="40"/>
        <source>Users</source>
        <translation>Utilisateurs</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="41"/>
        <source>System Groups</source>
        <translation>Groupes du système</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="43"/>
        <source>Are you sure you want to delete the selected system groups?</source>
        <translation>Voulez-vous vraiment supprimer les groupes sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../system_pages.cpp" line="44"/>
        <source>Deleting system groups</source>
        <translation>Suppression des groupes</translation>
    </message>
    <message>
        <location filename="../list_page.cpp" line="227"/>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <location filename="../list_page.cpp" line="228"/>
        <source>Print a summary of the current view</source>
        <translation>Imprimer un résumé de la vue affichée</translation>
    </message>
    <message>
        <location filename="../list_page.cpp" line="229"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../list_page.cpp" line="230"/>
        <source>Preview a printed summary of the current view</source>
        <translation>Afficher l&apos;aperçu du résumé de la vue affichée</translation>
    </message>
    <message>
        <location filename="../list_page.cpp" line="231"/>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <location filename="../list_page.cpp" line="232"/>
        <source>Get the most recent data from your server</source>
        <translation>Récupérer les données les plus récentes du serveur</translation>
    </message>
    <message>
        <location filename="../list_page.cpp" line="233"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location filename="../list_page.cpp" line="234"/>
        <source>Delete the selected item(s)</source>
        <translation>Supprimer le ou les éléments sélectionnés</translation>
    </message>
    <message>
        <location filename="../list_page.cpp" line="235"/>
        <source>Preview Details</source>
        <translation>Aperçu des détails</translation>
    </message>
    <message>
        <location filename="../list_page.cpp" line="240"/>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message>
        <location filename="../page_commands.cpp" line="24"/>
        <source>You must select at least one organization in order to merge organizations.</source>
        <translation>Vous devez sélectionner au moins un organisme pour fusionner des organismes.</translation>
    </message>
    <message>
        <location filename="../page_commands.cpp" line="27"/>
        <source>Please select the software product(s) to merge.</source>
        <translation>Veuillez sélectionner le ou les produits logiciels à fusionner.</translation>
    </message>
    <message>
        <location filename="../page_commands.cpp" line="29"/>
        <source>Please select the Helpcall(s) to merge.</source>
        <translation>Veuillez sélectionner le ou les appels d&apos;assistance à fusionner.</translation>
    </message>
    <message>
        <location filename="../page_commands.cpp" line="31"/>
        <source>Please select the Messages relating to Helpcall(s) that you want to merge.</source>
        <translation>Veuillez sélectionner les messages liés aux appels d&apos;assistance que vous voulez fusionner.</translation>
    </message>
    <message numerus="yes">
        <location filename="../page_commands.cpp" line="36"/>
        <source>%n of the selected messages belong to no helpcall and were left out.</source>
        <translation>
            <numerusform>%n message sélectionné n&apos;est lié à aucun appel d&apos;assistance et a été laissé de côté.</numerusform>
            <numerusform>%n messages sélectionnés ne sont liés à aucun appel d&apos;assistance et ont été laissés de côté.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../page_commands.cpp" line="59"/>
        <source>Invalid active view. Please report this to your VEX support.</source>
        <translation>Vue active non valide. Veuillez le signaler à votre support VEX.</translation>
    </message>
    <message>
        <location filename="../page_commands.cpp" line="70"/>
        <source>Claiming helpcalls</source>
        <translation>Attribution des appels d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp"/>
        <source>Are you sure you want to delete the empty folder &quot;%1&quot;?</source>
        <translation>Voulez-vous vraiment supprimer le dossier vide « %1 » ?</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp"/>
        <source>Are you sure you want to delete the folder &quot;%1&quot; and the message in it? When it is the only message of a help call, the call is deleted too.</source>
        <translation>Voulez-vous vraiment supprimer le dossier « %1 » et le message qu&apos;il contient ? S&apos;il est le seul message d&apos;un appel, l&apos;appel est supprimé aussi.</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp"/>
        <source>Are you sure you want to delete the folder &quot;%1&quot; and the %2 messages in it? A help call whose only message is among them is deleted too.</source>
        <translation>Voulez-vous vraiment supprimer le dossier « %1 » et les %2 messages qu&apos;il contient ? Un appel dont le seul message en fait partie est supprimé aussi.</translation>
    </message>
    <message>
        <location filename="../folder_tree.cpp"/>
        <source>Getting helpcall activity</source>
        <translation>Chargement de l&apos;activité des appels</translation>
    </message>
</context>
<context>
    <name>MailCheck</name>
    <message>
        <location filename="../mail_check.cpp" line="64"/>
        <source>VEX Deskhub is already in the process of checking for new messages.</source>
        <translation>VEX Deskhub est déjà en train de relever les nouveaux messages.</translation>
    </message>
    <message>
        <location filename="../mail_check.cpp" line="65"/>
        <source>Please wait until the mail check has completed.</source>
        <translation>Veuillez attendre la fin du relevé du courrier.</translation>
    </message>
    <message>
        <location filename="../mail_check.cpp" line="68"/>
        <source>Checking for new messages</source>
        <translation>Relevé des nouveaux messages</translation>
    </message>
    <message>
        <location filename="../mail_check.cpp" line="80"/>
        <source>Aborting mail transfer</source>
        <translation>Interruption du transfert du courrier</translation>
    </message>
    <message numerus="yes">
        <location filename="../mail_check.cpp" line="32"/>
        <source>%n new message</source>
        <translation>
            <numerusform>%n nouveau message</numerusform>
            <numerusform>%n nouveaux messages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../mail_check.cpp" line="33"/>
        <source>%n new messages</source>
        <translation>
            <numerusform>%n nouveau message</numerusform>
            <numerusform>%n nouveaux messages</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../mail_check.cpp" line="113"/>
        <source>Getting folders</source>
        <translation>Chargement des dossiers</translation>
    </message>
    <message>
        <location filename="../mail_check.cpp"/>
        <source>Mail was not checked: %1</source>
        <translation>Le courrier n&apos;a pas été relevé : %1</translation>
    </message>
    <message>
        <location filename="../mail_check.cpp"/>
        <source>The mailbox could not be reached: no new mail was fetched.</source>
        <translation>La boîte aux lettres est injoignable : aucun nouveau message n&apos;a été relevé.</translation>
    </message>
    <message>
        <location filename="../mail_check.cpp"/>
        <source>Getting messages</source>
        <translation>Chargement des messages</translation>
    </message>
</context>
<context>
    <name>NetworksPage</name>
    <message>
        <source>MMM dd hh:mm</source>
        <translation>dd MMM hh:mm</translation>
    </message>
    <message>
        <location filename="../network_commands.cpp" line="25"/>
        <source>Are you sure you want to delete the selected networks?</source>
        <translation>Voulez-vous vraiment supprimer les réseaux sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../network_commands.cpp" line="30"/>
        <source>Deleting network</source>
        <translation>Suppression du réseau</translation>
    </message>
    <message>
        <location filename="../network_commands.cpp" line="38"/>
        <source>Deleting this monitor will also stop the installed monitor from working properly. You should uninstall the monitor from its machine before you delete it.</source>
        <translation>La suppression de ce moniteur empêchera aussi le moniteur installé de fonctionner correctement. Désinstallez le moniteur de sa machine avant de le supprimer.</translation>
    </message>
    <message>
        <location filename="../network_commands.cpp" line="41"/>
        <source>Are you sure you want to delete the selected monitor?</source>
        <translation>Voulez-vous vraiment supprimer le moniteur sélectionné ?</translation>
    </message>
    <message>
        <location filename="../network_commands.cpp" line="45"/>
        <source>Deleting monitor</source>
        <translation>Suppression du moniteur</translation>
    </message>
    <message>
        <location filename="../network_commands.cpp" line="74"/>
        <source>Unalbe to locate selected network</source>
        <translation>Impossible de trouver le réseau sélectionné</translation>
    </message>
    <message>
        <location filename="../network_commands.cpp" line="76"/>
        <source>No machines selected</source>
        <translation>Aucune machine sélectionnée</translation>
    </message>
    <message>
        <location filename="../network_commands.cpp" line="96"/>
        <source>Setting alert levels</source>
        <translation>Modification des niveaux d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../network_commands.cpp" line="98"/>
        <source>Getting machines</source>
        <translation>Chargement des machines</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="121"/>
        <source>View Network</source>
        <translation>Afficher le réseau</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="122"/>
        <source>Edit or modify the details of the selected network</source>
        <translation>Consulter ou modifier les détails du réseau sélectionné</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="123"/>
        <source>View Monitor</source>
        <translation>Afficher le moniteur</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="124"/>
        <source>Edit or modify the details of the selected monitor</source>
        <translation>Consulter ou modifier les détails du moniteur sélectionné</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="125"/>
        <location filename="../network_page.cpp" line="126"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="125"/>
        <source>Delete the selected network</source>
        <translation>Supprimer le réseau sélectionné</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="126"/>
        <source>Delete the selected monitor</source>
        <translation>Supprimer le moniteur sélectionné</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="127"/>
        <source>Notify</source>
        <translation>Notifier</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="128"/>
        <source>Alert</source>
        <translation>Alerter</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="129"/>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="147"/>
        <location filename="../network_page.cpp" line="215"/>
        <location filename="../network_page.cpp" line="282"/>
        <source>Disconnected Machines</source>
        <translation>Machines déconnectées</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="281"/>
        <source>You do not currently have any machines recorded in your inventory for this network. Would you like to run the Network Scan Wizard to find any machines on this network now?</source>
        <translation>Aucune machine de ce réseau n&apos;est encore enregistrée dans votre inventaire. Voulez-vous lancer l&apos;assistant d&apos;analyse du réseau pour y rechercher des machines maintenant ?</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="336"/>
        <source>Set Alert Level</source>
        <translation>Niveau d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../network_page.cpp" line="371"/>
        <source>Listening for events...</source>
        <translation>À l&apos;écoute des événements...</translation>
    </message>
</context>
</TS>
