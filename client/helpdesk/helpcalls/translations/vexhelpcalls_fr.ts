<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HelpcallWindow</name>
    <message>
        <location filename="../helpcall_window.cpp" line="173"/>
        <source>Subject</source>
        <translation>Objet</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="174"/>
        <source>A short description of the problem</source>
        <translation>Une courte description du problème</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="178"/>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
</context>
<context>
    <name>vex::client::CustomerWizard</name>
    <message>
        <location filename="../customer_wizard.cpp" line="46"/>
        <source>This customer is an individual</source>
        <translation>Ce client est une personne</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="47"/>
        <source>This customer is an organization</source>
        <translation>Ce client est une organisation</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="48"/>
        <source>Customer Name</source>
        <translation>Nom du client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="53"/>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="54"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="56"/>
        <source>Customer Wizard</source>
        <translation>Assistant client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="76"/>
        <source>Customer Type</source>
        <translation>Type de client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="81"/>
        <source>Select customer type</source>
        <translation>Choisissez le type de client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="87"/>
        <source>Customer Details</source>
        <translation>Coordonnées du client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="90"/>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="91"/>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="92"/>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="94"/>
        <source>Verify customer details</source>
        <translation>Vérifiez les coordonnées du client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="100"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="124"/>
        <source>Getting  organization list</source>
        <translation>Chargement de la liste des organisations</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="95"/>
        <source>The organizations could not be read, so the Organization box does not list them.</source>
        <translation>Les organisations n&apos;ont pas pu être lues : la liste Organisation ne les propose donc pas.</translation>
    </message>
    <message>
        <source>You must enter the customer&apos;s name</source>
        <translation>Vous devez saisir le nom du client</translation>
    </message>
    <message>
        <source>You must enter the name of the customer&apos;s organization</source>
        <translation>Vous devez saisir le nom de l&apos;organisation du client</translation>
    </message>
</context>
<context>
    <name>vex::client::HelpcallWindow</name>
    <message>
        <location filename="../helpcall_window.cpp" line="195"/>
        <source>Progress</source>
        <translation>Suivi</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="204"/>
        <location filename="../helpcall_window.cpp" line="653"/>
        <source>Call number</source>
        <translation>Numéro d&apos;appel</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="205"/>
        <location filename="../helpcall_window.cpp" line="652"/>
        <source>Date Opened</source>
        <translation>Date d&apos;ouverture</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="206"/>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="207"/>
        <location filename="../helpcall_window.cpp" line="652"/>
        <source>Assigned To</source>
        <translation>Attribué à</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="208"/>
        <source>Priority</source>
        <translation>Priorité</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="209"/>
        <location filename="../helpcall_window.cpp" line="656"/>
        <source>Date Closed</source>
        <translation>Date de clôture</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="227"/>
        <location filename="../helpcall_window.cpp" line="244"/>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="245"/>
        <source>Customer Name</source>
        <translation>Nom du client</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="246"/>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="247"/>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="248"/>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="249"/>
        <source>Time Zone</source>
        <translation>Fuseau horaire</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="251"/>
        <source>Response Required</source>
        <translation>Réponse attendue</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="254"/>
        <source>Preferred Response</source>
        <translation>Réponse préférée</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="266"/>
        <source>Unknown customer type: %1</source>
        <translation>Type de client inconnu : %1</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="363"/>
        <location filename="../helpcall_window.cpp" line="651"/>
        <source>Helpcall Details</source>
        <translation>Détails de l&apos;appel</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="364"/>
        <source>Helpcall %1</source>
        <translation>Appel %1</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="401"/>
        <source>Getting list of technicians</source>
        <translation>Chargement de la liste des techniciens</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="434"/>
        <location filename="../helpcall_window.cpp" line="684"/>
        <source>Unassigned</source>
        <translation>Non attribué</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="513"/>
        <source>Getting customers</source>
        <translation>Chargement des clients</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="555"/>
        <source>Task</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="555"/>
        <source>Outgoing mail</source>
        <translation>Message envoyé</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="555"/>
        <source>Incoming mail</source>
        <translation>Message reçu</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="566"/>
        <source>Unknown item type</source>
        <translation>Type d&apos;élément inconnu</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="572"/>
        <source>Searching for the item in your inventory</source>
        <translation>Recherche de l&apos;élément dans votre inventaire</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="641"/>
        <source>Are you sure you want to delete this helpcall?</source>
        <translation>Voulez-vous vraiment supprimer cet appel ?</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="641"/>
        <source>Deleting helpcall</source>
        <translation>Suppression de l&apos;appel</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="653"/>
        <source>Subject</source>
        <translation>Objet</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="656"/>
        <source>Closed</source>
        <translation>Clos</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="656"/>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="657"/>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="659"/>
        <location filename="../helpcall_window.cpp" line="685"/>
        <source>References</source>
        <translation>Références</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="662"/>
        <source>Activity History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="681"/>
        <source>Helpcall</source>
        <translation>Appel</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="682"/>
        <source>Activity</source>
        <translation>Activité</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="683"/>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="686"/>
        <source>View</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="687"/>
        <source>Add Customer</source>
        <translation>Ajouter le client</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="688"/>
        <source>Case Closed</source>
        <translation>Dossier clos</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="689"/>
        <source>Close this helpcall and save it</source>
        <translation>Clore cet appel et l&apos;enregistrer</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="690"/>
        <source>New Message</source>
        <translation>Nouveau message</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="691"/>
        <source>New Task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="692"/>
        <source>New messages and tasks can be added once this helpcall has been saved.</source>
        <translation>Vous pourrez ajouter des messages et des tâches une fois cet appel enregistré.</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="693"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="693"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../helpcall_window.cpp" line="693"/>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
</context>
</TS>
