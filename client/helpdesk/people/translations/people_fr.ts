<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>OrganizationMergeWizard</name>
    <message>
        <location filename="../organization_merge.cpp" line="59"/>
        <source>You must select at least one organization in order to merge organizations.</source>
        <translation>Vous devez sélectionner au moins une organisation pour fusionner des organisations.</translation>
    </message>
    <message>
        <location filename="../organization_merge.cpp" line="62"/>
        <location filename="../organization_merge.cpp" line="71"/>
        <source>Getting organizations</source>
        <translation>Lecture des organisations</translation>
    </message>
</context>
<context>
    <name>People</name>
    <message>
        <location filename="../appointment_window.cpp" line="46"/>
        <location filename="../appointment_window.cpp" line="159"/>
        <location filename="../organization_window.cpp" line="78"/>
        <location filename="../organization_window.cpp" line="163"/>
        <location filename="../task_window.cpp" line="159"/>
        <location filename="../task_window.cpp" line="339"/>
        <location filename="../task_window.cpp" line="357"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="47"/>
        <source>A quick description of the appointment</source>
        <translation>Une brève description du rendez-vous</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="48"/>
        <location filename="../appointment_window.cpp" line="160"/>
        <source>Location</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="49"/>
        <source>The location where the appointment will take place</source>
        <translation>Le lieu où se tiendra le rendez-vous</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="50"/>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="55"/>
        <location filename="../appointment_window.cpp" line="161"/>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="56"/>
        <source>When the appointment should start</source>
        <translation>Quand le rendez-vous doit commencer</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="57"/>
        <location filename="../appointment_window.cpp" line="162"/>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="58"/>
        <source>When the appointment should finish</source>
        <translation>Quand le rendez-vous doit se terminer</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="60"/>
        <location filename="../appointment_window.cpp" line="163"/>
        <source>Reminder</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="61"/>
        <source>Check this box to have VEX Server send you a reminder for the appointment</source>
        <translation>Cochez cette case pour que VEX Server vous envoie un rappel du rendez-vous</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="65"/>
        <source>How far in avance VEX Server should send you a reminder</source>
        <translation>Combien de temps à l&apos;avance VEX Server doit vous envoyer un rappel</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="66"/>
        <source>Notice (minutes)</source>
        <translation>Préavis (minutes)</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="67"/>
        <location filename="../appointment_window.cpp" line="165"/>
        <location filename="../contact_window.cpp" line="85"/>
        <location filename="../contact_window.cpp" line="195"/>
        <location filename="../organization_window.cpp" line="92"/>
        <location filename="../organization_window.cpp" line="174"/>
        <location filename="../task_window.cpp" line="184"/>
        <location filename="../task_window.cpp" line="350"/>
        <source>Notes</source>
        <translation>Remarques</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="71"/>
        <source>Appointment Details</source>
        <translation>Détails du rendez-vous</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="69"/>
        <location filename="../contact_window.cpp" line="185"/>
        <source>First Name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="70"/>
        <location filename="../contact_window.cpp" line="186"/>
        <source>Last Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="71"/>
        <location filename="../contact_window.cpp" line="187"/>
        <source>File As</source>
        <translation>Classer sous</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="75"/>
        <location filename="../contact_window.cpp" line="188"/>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="76"/>
        <location filename="../contact_window.cpp" line="189"/>
        <source>Job Title</source>
        <translation>Fonction</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="78"/>
        <location filename="../contact_window.cpp" line="190"/>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="79"/>
        <location filename="../contact_window.cpp" line="191"/>
        <source>Work Phone</source>
        <translation>Tél. professionnel</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="80"/>
        <location filename="../contact_window.cpp" line="192"/>
        <source>Home Phone</source>
        <translation>Tél. domicile</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="81"/>
        <location filename="../contact_window.cpp" line="193"/>
        <source>Mobile Phone</source>
        <translation>Tél. portable</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="82"/>
        <location filename="../contact_window.cpp" line="194"/>
        <location filename="../organization_window.cpp" line="87"/>
        <location filename="../organization_window.cpp" line="171"/>
        <source>Fax Number</source>
        <translation>Fax</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="84"/>
        <location filename="../contact_window.cpp" line="196"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="87"/>
        <source>This contact is an VEX Server user. You can modify your own profile from the Tools menu in VEX Deskhub. You cannot modify the profiles of other users.</source>
        <translation>Ce contact est un utilisateur de VEX Server. Vous pouvez modifier votre propre profil depuis le menu Outils de VEX Deskhub. Vous ne pouvez pas modifier le profil des autres utilisateurs.</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="95"/>
        <source>Contact Details</source>
        <translation>Détails du contact</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="113"/>
        <source>Machines</source>
        <translation>Machines</translation>
    </message>
    <message>
        <location filename="../customer_activity_page.cpp" line="35"/>
        <source>The technician to whom new helpcalls of this customer are assigned</source>
        <translation>Le technicien à qui sont affectés les nouveaux appels de ce client</translation>
    </message>
    <message>
        <location filename="../customer_activity_page.cpp" line="36"/>
        <source>Helpdesk customer</source>
        <translation>Client du support</translation>
    </message>
    <message>
        <location filename="../customer_activity_page.cpp" line="37"/>
        <source>Default priority for new helpcalls</source>
        <translation>Priorité par défaut des nouveaux appels</translation>
    </message>
    <message>
        <location filename="../customer_activity_page.cpp" line="39"/>
        <source>Auto assign new helpcalls to</source>
        <translation>Affecter les nouveaux appels à</translation>
    </message>
    <message>
        <location filename="../customer_activity_page.cpp" line="41"/>
        <source>Helpdesk</source>
        <translation>Support</translation>
    </message>
    <message>
        <location filename="../customer_activity_page.cpp" line="43"/>
        <source>Helpcall History</source>
        <translation>Historique des appels</translation>
    </message>
    <message>
        <location filename="../customer_activity_page.cpp" line="47"/>
        <source>Customer Activity</source>
        <translation>Activité du client</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="29"/>
        <source>Managed Site</source>
        <translation>Site géré</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="30"/>
        <source>Publisher</source>
        <translation>Éditeur</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="31"/>
        <source>Vendor</source>
        <translation>Fournisseur</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="32"/>
        <source>Service Provider</source>
        <translation>Prestataire de services</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="79"/>
        <location filename="../organization_window.cpp" line="165"/>
        <source>General Email</source>
        <translation>E-mail général</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="80"/>
        <location filename="../organization_window.cpp" line="166"/>
        <source>Sales Email</source>
        <translation>E-mail commercial</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="81"/>
        <location filename="../organization_window.cpp" line="167"/>
        <source>Support Email</source>
        <translation>E-mail du support</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="82"/>
        <location filename="../organization_window.cpp" line="172"/>
        <source>Newsgroups</source>
        <translation>Forums</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="84"/>
        <location filename="../organization_window.cpp" line="168"/>
        <source>General Phone</source>
        <translation>Tél. standard</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="85"/>
        <location filename="../organization_window.cpp" line="169"/>
        <source>Sales Phone</source>
        <translation>Tél. commercial</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="86"/>
        <location filename="../organization_window.cpp" line="170"/>
        <source>Support Phone</source>
        <translation>Tél. du support</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="88"/>
        <location filename="../organization_window.cpp" line="164"/>
        <source>Web Site</source>
        <translation>Site web</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="90"/>
        <location filename="../organization_window.cpp" line="173"/>
        <source>Physical Address</source>
        <translation>Adresse physique</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="91"/>
        <source>Postal Address</source>
        <translation>Adresse postale</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="93"/>
        <location filename="../organization_window.cpp" line="176"/>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="102"/>
        <source>Organization Details</source>
        <translation>Détails de l&apos;organisation</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="116"/>
        <source>Registered Email</source>
        <translation>E-mail enregistré</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="53"/>
        <source>Share Project</source>
        <translation>Partager le projet</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="53"/>
        <source>Project owned by</source>
        <translation>Projet appartenant à</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="112"/>
        <location filename="../project_window.cpp" line="250"/>
        <source>Project Name</source>
        <translation>Nom du projet</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="113"/>
        <location filename="../project_window.cpp" line="252"/>
        <source>Deadline</source>
        <translation>Échéance</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="118"/>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="154"/>
        <source>Project Details</source>
        <translation>Détails du projet</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="156"/>
        <source>Tasks for this project</source>
        <translation>Tâches de ce projet</translation>
    </message>
    <message>
        <location filename="../share_page.cpp" line="38"/>
        <source>Public (all users can view and modify)</source>
        <translation>Public (tous les utilisateurs peuvent voir et modifier)</translation>
    </message>
    <message>
        <location filename="../share_page.cpp" line="39"/>
        <source>Inherited (same as project)</source>
        <translation>Hérité (comme le projet)</translation>
    </message>
    <message>
        <location filename="../share_page.cpp" line="40"/>
        <source>Private (use the following permissions)</source>
        <translation>Privé (selon les droits suivants)</translation>
    </message>
    <message>
        <location filename="../share_page.cpp" line="54"/>
        <source>This task has been shared with you by another VEX Server user. Only the user who created this task can modify these shares.</source>
        <translation>Cette tâche vous a été partagée par un autre utilisateur de VEX Server. Seul l&apos;utilisateur qui l&apos;a créée peut modifier ces partages.</translation>
    </message>
    <message>
        <location filename="../share_page.cpp" line="107"/>
        <source>Group Name</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <location filename="../share_page.cpp" line="108"/>
        <source>Access Level</source>
        <translation>Niveau d&apos;accès</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="71"/>
        <source>Share Task</source>
        <translation>Partager la tâche</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="71"/>
        <source>Task owned by</source>
        <translation>Tâche appartenant à</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="155"/>
        <source>The project that this task relates to</source>
        <translation>Le projet dont relève cette tâche</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="156"/>
        <source>The team member that this task is assigned to</source>
        <translation>Le membre de l&apos;équipe à qui cette tâche est affectée</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="160"/>
        <source>A short description for the task</source>
        <translation>Une brève description de la tâche</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="162"/>
        <location filename="../task_window.cpp" line="340"/>
        <source>Project</source>
        <translation>Projet</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="163"/>
        <location filename="../task_window.cpp" line="341"/>
        <source>Priority</source>
        <translation>Priorité</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="165"/>
        <source>The importance of the task</source>
        <translation>L&apos;importance de la tâche</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="166"/>
        <source>Assigned To</source>
        <translation>Affectée à</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="167"/>
        <location filename="../task_window.cpp" line="344"/>
        <source>Completed</source>
        <translation>Terminée</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="169"/>
        <source>Whether the task has been completed or not</source>
        <translation>Si la tâche est terminée ou non</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="174"/>
        <location filename="../task_window.cpp" line="345"/>
        <source>Start Date</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="175"/>
        <source>The date that you can commence  work on this task</source>
        <translation>La date à laquelle le travail sur cette tâche peut commencer</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="176"/>
        <location filename="../task_window.cpp" line="346"/>
        <source>Due Date</source>
        <translation>Date d&apos;échéance</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="177"/>
        <source>The date that this task must be completed by</source>
        <translation>La date à laquelle cette tâche doit être terminée</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="178"/>
        <location filename="../task_window.cpp" line="347"/>
        <source>Estimated Cost</source>
        <translation>Coût estimé</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="180"/>
        <source>An estimate of the total cost of the task</source>
        <translation>Une estimation du coût total de la tâche</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="181"/>
        <location filename="../task_window.cpp" line="349"/>
        <source>End Date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="182"/>
        <source>When the task was actually completed</source>
        <translation>Quand la tâche a réellement été terminée</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="189"/>
        <source>The items that this task relates to</source>
        <translation>Les éléments auxquels cette tâche se rapporte</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="193"/>
        <location filename="../task_window.cpp" line="356"/>
        <source>References</source>
        <translation>Références</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="198"/>
        <source>Task Details</source>
        <translation>Détails de la tâche</translation>
    </message>
    <message>
        <source>Only the groups you are a member of are offered here, and you are a member of none.</source>
        <translation>Seuls les groupes dont vous êtes membre sont proposés ici, et vous n&apos;êtes membre d&apos;aucun.</translation>
    </message>
</context>
<context>
    <name>vex::client::AppointmentWindow</name>
    <message>
        <location filename="../appointment_window.cpp" line="83"/>
        <source>Are you sure you want to delete this appointment?</source>
        <translation>Voulez-vous vraiment supprimer ce rendez-vous ?</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="83"/>
        <source>Deleting appointment</source>
        <translation>Suppression du rendez-vous</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="85"/>
        <location filename="../appointment_window.cpp" line="147"/>
        <source>Getting appointments</source>
        <translation>Lecture des rendez-vous</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="127"/>
        <location filename="../appointment_window.cpp" line="157"/>
        <source>Appointment Details</source>
        <translation>Détails du rendez-vous</translation>
    </message>
    <message>
        <location filename="../appointment_window.cpp" line="164"/>
        <source>Notice</source>
        <translation>Préavis</translation>
    </message>
</context>
<context>
    <name>vex::client::ContactTypeDialog</name>
    <message>
        <location filename="../contact_type_dialog.cpp" line="16"/>
        <source>Contact Wizard</source>
        <translation>Assistant Contact</translation>
    </message>
    <message>
        <location filename="../contact_type_dialog.cpp" line="18"/>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message>
        <location filename="../contact_type_dialog.cpp" line="18"/>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <location filename="../contact_type_dialog.cpp" line="21"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../contact_type_dialog.cpp" line="22"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../contact_type_dialog.cpp" line="23"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location filename="../contact_type_dialog.cpp" line="25"/>
        <source>What kind of contact do you want to create?</source>
        <translation>Quel type de contact voulez-vous créer ?</translation>
    </message>
</context>
<context>
    <name>vex::client::ContactWindow</name>
    <message>
        <source>Getting list of technicians</source>
        <translation>Chargement de la liste des techniciens</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="47"/>
        <source>Are you sure you want to delete this contact?</source>
        <translation>Voulez-vous vraiment supprimer ce contact ?</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="47"/>
        <source>Deleting contact</source>
        <translation>Suppression du contact</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="49"/>
        <location filename="../contact_window.cpp" line="176"/>
        <source>Getting contacts</source>
        <translation>Lecture des contacts</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="120"/>
        <source>Searching for the item in your inventory</source>
        <translation>Recherche de l&apos;élément dans votre inventaire</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="128"/>
        <location filename="../contact_window.cpp" line="183"/>
        <source>Contact Details</source>
        <translation>Détails du contact</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="158"/>
        <source>Getting organizations</source>
        <translation>Lecture des organisations</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="206"/>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message>
        <location filename="../contact_window.cpp" line="207"/>
        <source>Activity</source>
        <translation>Activité</translation>
    </message>
</context>
<context>
    <name>vex::client::CustomerActivityPage</name>
    <message>
        <location filename="../customer_activity_page.cpp" line="69"/>
        <source>Getting helpcall details</source>
        <translation>Lecture des détails de l&apos;appel</translation>
    </message>
</context>
<context>
    <name>vex::client::CustomerHistoryModel</name>
    <message>
        <location filename="../customer_history_model.cpp" line="80"/>
        <source>Call No</source>
        <translation>N° d&apos;appel</translation>
    </message>
    <message>
        <location filename="../customer_history_model.cpp" line="81"/>
        <source>Opened</source>
        <translation>Ouvert le</translation>
    </message>
    <message>
        <location filename="../customer_history_model.cpp" line="82"/>
        <source>Subject</source>
        <translation>Objet</translation>
    </message>
    <message>
        <location filename="../customer_history_model.cpp" line="83"/>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <location filename="../customer_history_model.cpp" line="84"/>
        <source>Assigned To</source>
        <translation>Affectée à</translation>
    </message>
    <message>
        <location filename="../customer_history_model.cpp" line="85"/>
        <source>Priority</source>
        <translation>Priorité</translation>
    </message>
    <message>
        <location filename="../customer_history_model.cpp" line="86"/>
        <source>Date Closed</source>
        <translation>Fermé le</translation>
    </message>
    <message>
        <location filename="../customer_history_model.cpp" line="87"/>
        <source>Response Required</source>
        <translation>Réponse requise</translation>
    </message>
    <message>
        <location filename="../customer_history_model.cpp" line="88"/>
        <source>Respond By</source>
        <translation>Répondre par</translation>
    </message>
</context>
<context>
    <name>vex::client::CustomerHistoryView</name>
    <message>
        <location filename="../customer_history_view.cpp" line="67"/>
        <source>Getting customer history</source>
        <translation>Lecture de l&apos;historique du client</translation>
    </message>
    <message>
        <location filename="../customer_history_view.cpp" line="68"/>
        <source>No helpcalls</source>
        <translation>Aucun appel</translation>
    </message>
    <message>
        <location filename="../customer_history_view.cpp" line="69"/>
        <source>Rows %1 to %2 of %3 total</source>
        <translation>Lignes %1 à %2 sur %3 au total</translation>
    </message>
</context>
<context>
    <name>vex::client::CustomerWizard</name>
    <message>
        <location filename="../customer_wizard.cpp" line="51"/>
        <source>This customer is an individual</source>
        <translation>Ce client est un particulier</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="52"/>
        <source>This customer is an organization</source>
        <translation>Ce client est une organisation</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="53"/>
        <source>Customer Name</source>
        <translation>Nom du client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="58"/>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="60"/>
        <source>Customer Wizard</source>
        <translation>Assistant Client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="69"/>
        <source>Customer Type</source>
        <translation>Type de client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="73"/>
        <source>Customer Details</source>
        <translation>Coordonnées du client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="76"/>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="77"/>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="78"/>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="79"/>
        <source>Select customer type</source>
        <translation>Choisissez le type de client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="80"/>
        <source>Verify customer details</source>
        <translation>Vérifiez les coordonnées du client</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="82"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="104"/>
        <source>Getting  organization list</source>
        <translation>Lecture de la liste des organisations</translation>
    </message>
    <message>
        <location filename="../customer_wizard.cpp" line="107"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>vex::client::ListLookupBox</name>
    <message>
        <location filename="../list_lookup_box.cpp" line="111"/>
        <source>Several entries are named &quot;%1&quot;. Please choose one from the list.</source>
        <translation>Plusieurs entrées s&apos;appellent « %1 ». Veuillez choisir l&apos;une d&apos;elles dans la liste.</translation>
    </message>
    <message>
        <source>No entry is named &quot;%1&quot;. Please choose one from the list.</source>
        <translation>Aucune entrée ne s&apos;appelle « %1 ». Veuillez en choisir une dans la liste.</translation>
    </message>
</context>
<context>
    <name>vex::client::OrganizationMergeWizard</name>
    <message>
        <location filename="../organization_merge.cpp" line="18"/>
        <source>Organization Merge Wizard</source>
        <translation>Assistant de fusion d&apos;organisations</translation>
    </message>
    <message>
        <location filename="../organization_merge.cpp" line="22"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../organization_merge.cpp" line="23"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../organization_merge.cpp" line="25"/>
        <source>Merge into which organization</source>
        <translation>Fusionner dans quelle organisation</translation>
    </message>
    <message>
        <location filename="../organization_merge.cpp" line="37"/>
        <source>The Organization Merge Wizard will merge two or more organizations into a single organization on your VEX Server.</source>
        <translation>L&apos;assistant de fusion d&apos;organisations fusionne deux organisations ou plus en une seule sur votre VEX Server.</translation>
    </message>
    <message>
        <location filename="../organization_merge.cpp" line="40"/>
        <source>In order to continue, you must select the organization into which the selected organization(s) should be merged.</source>
        <translation>Pour continuer, vous devez choisir l&apos;organisation dans laquelle fusionner la ou les organisations sélectionnées.</translation>
    </message>
    <message>
        <location filename="../organization_merge.cpp" line="43"/>
        <source>Any references to the old organization(s) will then be updated to point to the organization that you merge them into and the old organizations will be deleted.</source>
        <translation>Toutes les références aux anciennes organisations pointeront alors vers l&apos;organisation choisie, et les anciennes organisations seront supprimées.</translation>
    </message>
    <message>
        <source>An organization cannot be merged into itself. Choose the organization into which the selected organization should be merged.</source>
        <translation>Une organisation ne peut pas être fusionnée dans elle-même. Choisissez l&apos;organisation dans laquelle fusionner l&apos;organisation sélectionnée.</translation>
    </message>
</context>
<context>
    <name>vex::client::OrganizationWindow</name>
    <message>
        <source>Getting list of technicians</source>
        <translation>Chargement de la liste des techniciens</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="57"/>
        <source>Are you sure you want to delete this organization?</source>
        <translation>Voulez-vous vraiment supprimer cette organisation ?</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="57"/>
        <source>Deleting organization</source>
        <translation>Suppression de l&apos;organisation</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="58"/>
        <location filename="../organization_window.cpp" line="153"/>
        <source>Getting contacts</source>
        <translation>Lecture des contacts</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="122"/>
        <location filename="../organization_window.cpp" line="161"/>
        <source>Organization Details</source>
        <translation>Détails de l&apos;organisation</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="143"/>
        <location filename="../organization_window.cpp" line="154"/>
        <source>Getting organizations</source>
        <translation>Lecture des organisations</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="186"/>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <location filename="../organization_window.cpp" line="187"/>
        <source>Activity</source>
        <translation>Activité</translation>
    </message>
</context>
<context>
    <name>vex::client::ProjectTasksModel</name>
    <message>
        <location filename="../project_tasks_model.cpp" line="55"/>
        <source>New Task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <location filename="../project_tasks_model.cpp" line="112"/>
        <source>Done</source>
        <translation>Fait</translation>
    </message>
    <message>
        <location filename="../project_tasks_model.cpp" line="113"/>
        <source>Task</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <location filename="../project_tasks_model.cpp" line="114"/>
        <source>Scheduled
(minutes)</source>
        <translation>Prévu
(minutes)</translation>
    </message>
    <message>
        <location filename="../project_tasks_model.cpp" line="115"/>
        <source>Revised
(minutes)</source>
        <translation>Révisé
(minutes)</translation>
    </message>
    <message>
        <location filename="../project_tasks_model.cpp" line="116"/>
        <source>Elapsed
(minutes)</source>
        <translation>Passé
(minutes)</translation>
    </message>
    <message>
        <location filename="../project_tasks_model.cpp" line="117"/>
        <source>Remaining
(minutes)</source>
        <translation>Restant
(minutes)</translation>
    </message>
</context>
<context>
    <name>vex::client::ProjectWindow</name>
    <message>
        <source>Getting shares</source>
        <translation>Lecture des partages</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="83"/>
        <source>Are you sure you want to delete this project?</source>
        <translation>Voulez-vous vraiment supprimer ce projet ?</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="83"/>
        <source>Deleting project</source>
        <translation>Suppression du projet</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="84"/>
        <location filename="../project_window.cpp" line="242"/>
        <source>Getting projects</source>
        <translation>Lecture des projets</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="175"/>
        <source>Getting task details</source>
        <translation>Lecture des détails de la tâche</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="186"/>
        <source>In order to apply the new filter, Deskhub has to save the changes that you have made first. </source>
        <translation>Pour appliquer le nouveau filtre, Deskhub doit d&apos;abord enregistrer vos modifications. </translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="188"/>
        <source>Do you want to save your changes and apply the new filter?</source>
        <translation>Voulez-vous enregistrer vos modifications et appliquer le nouveau filtre ?</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="199"/>
        <source>Applying filter</source>
        <translation>Application du filtre</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="216"/>
        <location filename="../project_window.cpp" line="249"/>
        <source>Project Details</source>
        <translation>Détails du projet</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="254"/>
        <source>Project Tasks</source>
        <translation>Tâches du projet</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="267"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="281"/>
        <source>New Task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="282"/>
        <source>Add a new task to this project</source>
        <translation>Ajouter une tâche à ce projet</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="283"/>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="284"/>
        <source>Open the selected task</source>
        <translation>Ouvrir la tâche sélectionnée</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="285"/>
        <source>Project</source>
        <translation>Projet</translation>
    </message>
    <message>
        <location filename="../project_window.cpp" line="286"/>
        <source>Shares</source>
        <translation>Partages</translation>
    </message>
    <message>
        <source>You must enter a name for the project</source>
        <translation>Vous devez saisir un nom pour le projet</translation>
    </message>
    <message>
        <source>You must enter a description for each of the project&apos;s tasks</source>
        <translation>Vous devez saisir une description pour chacune des tâches du projet</translation>
    </message>
</context>
<context>
    <name>vex::client::TaskWindow</name>
    <message>
        <source>Getting shares</source>
        <translation>Lecture des partages</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="94"/>
        <source>Are you sure you want to delete this task?</source>
        <translation>Voulez-vous vraiment supprimer cette tâche ?</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="95"/>
        <source>Deleting task</source>
        <translation>Suppression de la tâche</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="96"/>
        <location filename="../task_window.cpp" line="331"/>
        <source>Getting tasks</source>
        <translation>Lecture des tâches</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="213"/>
        <source>Searching for the item in your inventory</source>
        <translation>Recherche de l&apos;élément dans votre inventaire</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="244"/>
        <source>Getting list of team members</source>
        <translation>Lecture de la liste des membres de l&apos;équipe</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="286"/>
        <location filename="../task_window.cpp" line="338"/>
        <source>Task Details</source>
        <translation>Détails de la tâche</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="319"/>
        <source>Getting list of projects</source>
        <translation>Lecture de la liste des projets</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="357"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="367"/>
        <source>Task</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <location filename="../task_window.cpp" line="368"/>
        <source>Shares</source>
        <translation>Partages</translation>
    </message>
    <message>
        <source>Getting system information</source>
        <translation>Lecture des informations système</translation>
    </message>
    <message>
        <source>You must enter a description for the task</source>
        <translation>Vous devez saisir une description pour la tâche</translation>
    </message>
</context>
</TS>
