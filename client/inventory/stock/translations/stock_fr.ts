<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Stock</name>
    <message>
        <location filename="../miscellany_window.cpp" line="47"/>
        <source>Miscellany</source>
        <translation>Divers</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="48"/>
        <source>Loans</source>
        <translation>Prêts</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="57"/>
        <source>Restock</source>
        <translation>Réapprovisionner</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="58"/>
        <source>Add to the total number of miscellany that you have in stock</source>
        <translation>Ajouter au nombre total d&apos;articles divers que vous avez en stock</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="60"/>
        <source>Write Off Stock</source>
        <translation>Sortir du stock</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="61"/>
        <source>Write off some of the miscellany that you had available</source>
        <translation>Sortir du stock une partie des articles divers disponibles</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="63"/>
        <source>Loan</source>
        <translation>Prêter</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="63"/>
        <source>Record the loan of an item</source>
        <translation>Enregistrer le prêt d&apos;un article</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="65"/>
        <source>Return</source>
        <translation>Retour</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="66"/>
        <source>Record the return of a previously loaned item</source>
        <translation>Enregistrer le retour d&apos;un article prêté</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="67"/>
        <source>Write Off</source>
        <translation>Passer en perte</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="68"/>
        <source>Write off the selected loaned items</source>
        <translation>Passer en perte les articles prêtés sélectionnés</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="97"/>
        <source>The server refused to describe a miscellany item.</source>
        <translation>Le serveur a refusé de décrire un article divers.</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="113"/>
        <source>Miscellany Details</source>
        <translation>Détails de l&apos;article divers</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="122"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="123"/>
        <source>Location</source>
        <translation>Site</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="130"/>
        <location filename="../stock_dialogs.cpp" line="73"/>
        <location filename="../stock_dialogs.cpp" line="92"/>
        <location filename="../stock_dialogs.cpp" line="119"/>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="131"/>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="132"/>
        <location filename="../stock_dialogs.cpp" line="75"/>
        <source>In Use</source>
        <translation>En service</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="133"/>
        <location filename="../stock_dialogs.cpp" line="74"/>
        <location filename="../stock_dialogs.cpp" line="120"/>
        <source>Available</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="134"/>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="144"/>
        <location filename="../stock_dialogs.cpp" line="152"/>
        <source>Loaned To</source>
        <translation>Prêté à</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="145"/>
        <location filename="../stock_dialogs.cpp" line="153"/>
        <source>Using</source>
        <translation>Utilisés</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="148"/>
        <source>Date Due</source>
        <translation>Date de retour prévue</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="215"/>
        <source>Are you sure you want to write off the selected loan items?</source>
        <translation>Voulez-vous vraiment passer en perte les articles prêtés sélectionnés ?</translation>
    </message>
    <message>
        <source>None of this item is on loan.</source>
        <translation>Aucun exemplaire de cet article n&apos;est prêté.</translation>
    </message>
    <message>
        <source>Please select the loan that is being returned.</source>
        <translation>Veuillez sélectionner le prêt qui est rendu.</translation>
    </message>
    <message>
        <source>Please select the loans to write off.</source>
        <translation>Veuillez sélectionner les prêts à passer en perte.</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="221"/>
        <source>Are you sure you want to delete this Miscellany?</source>
        <translation>Voulez-vous vraiment supprimer cet article divers ?</translation>
    </message>
    <message>
        <location filename="../miscellany_window.cpp" line="222"/>
        <source>Deleting miscellany</source>
        <translation>Suppression de l&apos;article divers</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="35"/>
        <source>Spare Part Details</source>
        <translation>Détails de la pièce détachée</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="36"/>
        <source>Disk Details</source>
        <translation>Détails du disque</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="37"/>
        <source>Processor Details</source>
        <translation>Détails du processeur</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="38"/>
        <source>Network Adapter Details</source>
        <translation>Détails de la carte réseau</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="40"/>
        <source>Video Controller Details</source>
        <translation>Détails du contrôleur vidéo</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="79"/>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="80"/>
        <source>Financials</source>
        <translation>Finances</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="81"/>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="82"/>
        <source>Activity</source>
        <translation>Activité</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="93"/>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="93"/>
        <source>Install this part in a machine</source>
        <translation>Installer cette pièce dans une machine</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="128"/>
        <source>The server refused to describe a spare part.</source>
        <translation>Le serveur a refusé de décrire une pièce détachée.</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="216"/>
        <source>Are you sure you want to delete this spare part?</source>
        <translation>Voulez-vous vraiment supprimer cette pièce détachée ?</translation>
    </message>
    <message>
        <location filename="../spare_part_window.cpp" line="217"/>
        <source>Deleting part</source>
        <translation>Suppression de la pièce</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="28"/>
        <source>Current</source>
        <translation>Situation actuelle</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="72"/>
        <source>Restock Miscellany</source>
        <translation>Réapprovisionner l&apos;article divers</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="78"/>
        <source>Add how many to total?</source>
        <translation>Combien en ajouter au total ?</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="88"/>
        <source>Write off Miscellany</source>
        <translation>Sortir l&apos;article divers du stock</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="94"/>
        <source>Writeoff how many?</source>
        <translation>Combien en sortir du stock ?</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="115"/>
        <source>Loan Miscellany</source>
        <translation>Prêter l&apos;article divers</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="121"/>
        <source>Loan Details</source>
        <translation>Détails du prêt</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="123"/>
        <source>Loan how many?</source>
        <translation>Combien en prêter ?</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="126"/>
        <source>Loaned to</source>
        <translation>Prêté à</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="128"/>
        <source>Due date</source>
        <translation>Date de retour</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="148"/>
        <source>Return Miscellany</source>
        <translation>Retour de l&apos;article divers</translation>
    </message>
    <message>
        <location filename="../stock_dialogs.cpp" line="156"/>
        <source>Return how many?</source>
        <translation>Combien en rendre ?</translation>
    </message>
    <message>
        <location filename="../stock_rules.cpp" line="13"/>
        <source>The count is too large: it must stay below 2147483648.</source>
        <translation>Le nombre est trop grand : il doit rester inférieur à 2147483648.</translation>
    </message>
    <message>
        <location filename="../stock_rules.cpp" line="18"/>
        <source>You cannot enter a negative amount to restock</source>
        <translation>Vous ne pouvez pas réapprovisionner une quantité négative</translation>
    </message>
    <message>
        <location filename="../stock_rules.cpp" line="22"/>
        <source>You cannot write off a negative amount</source>
        <translation>Vous ne pouvez pas sortir du stock une quantité négative</translation>
    </message>
    <message>
        <location filename="../stock_rules.cpp" line="23"/>
        <source>You cannot write off more miscellany than you have</source>
        <translation>Vous ne pouvez pas sortir du stock plus d&apos;articles que vous n&apos;en avez</translation>
    </message>
    <message>
        <location filename="../stock_rules.cpp" line="28"/>
        <source>You cannot loan more miscellany than you have</source>
        <translation>Vous ne pouvez pas prêter plus d&apos;articles que vous n&apos;en avez</translation>
    </message>
    <message>
        <location filename="../stock_rules.cpp" line="29"/>
        <source>You must loan at least one item</source>
        <translation>Vous devez prêter au moins un article</translation>
    </message>
    <message>
        <location filename="../stock_rules.cpp" line="34"/>
        <source>You cannot return a negative amount</source>
        <translation>Vous ne pouvez pas rendre une quantité négative</translation>
    </message>
    <message>
        <location filename="../stock_rules.cpp" line="35"/>
        <source>You cannot return more than are being used</source>
        <translation>Vous ne pouvez pas rendre plus d&apos;articles qu&apos;il n&apos;y en a en prêt</translation>
    </message>
    <message>
        <source>Loaned Miscellany</source>
        <translation>Articles divers prêtés</translation>
    </message>
</context>
</TS>
