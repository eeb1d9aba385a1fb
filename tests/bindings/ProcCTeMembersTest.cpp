// Every member of both CT-e layouts, read through the typed interfaces on fixtures that between
// them give each member a value. The walk reads every member of every node it reaches, absent
// ones included, so a table only has to list what a fixture holds: everything else must read
// empty. The two layouts share most of their types, and the fixtures of the same document in
// both layouts hold the same text there, so those parts are checked through one table.
#include "bindings/procCTe_v104.h"
#include "bindings/procCTe_v200.h"

#include "ProcCTeTestSupport.h"

#include <QRegularExpression>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <set>
#include <typeindex>
#include <vector>

using namespace ctetest;

namespace {

// The node's class without its layout's namespace: "TXMLIde".
QString className(const TXMLNode &node)
{
    // The typeid of a reference to a polymorphic class gives the class of the object itself, not
    // the declared TXMLNode, and that is what lets one helper name each kind of node. The
    // demangler sets status to 0 when it succeeds; otherwise the raw mangled name stands in, so
    // the result is never taken from a null pointer.
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    const QString text = QString::fromLatin1(status == 0 ? name : typeid(node).name());
    // The demangler allocates the buffer with malloc, so it goes back through free and not delete.
    // The text has already been copied into the QString above, which is why the release has to
    // come after it. After a failed demangling the pointer is null and free does nothing.
    std::free(name);
    // Cutting after the last scope mark turns "procCTe_v200::TXMLIde" into "TXMLIde": the mark is
    // found at index 12 and the copy starts at 14. A name without a scope gives -1 and is returned
    // whole.
    const qsizetype scope = text.lastIndexOf(QStringLiteral("::"));
    return scope < 0 ? text : text.mid(scope + 2);
}

// An empty path stands for the root, and its members get no leading slash: join("", "CTe") gives
// "CTe", and join("CTe", "infCte") gives "CTe/infCte". The expected tables are written in exactly
// this form, so a change here would break the lookup of their paths.
QString join(const QString &at, const QString &member)
{
    return at.isEmpty() ? member : at + u'/' + member;
}

// The reads of one walk, by path below cteProc: "CTe/infCte/ide/cUF", "@versao" for an
// attribute, "CTe/infCte/vPrest/Comp#" for the count of a list and "Comp[1]" for its items. Over
// several walks it also keeps, per node class and member, whether any read gave a value, and
// the classes met.
class Walk
{
public:
    // Starts a new document. The reads are dropped because the same paths come back in the next
    // fixture, while the member and class records are kept, since they add up over the fixtures of
    // a layout. The root's class is entered here because no parent hands the root to reached().
    void begin(const IXMLNode &root)
    {
        FReads.clear();
        FClasses.insert(typeid(*root));
    }

    // Stores one text under its full path and marks the member as given when the text is not
    // empty. An element that is present but empty therefore counts the same as an absent one, both
    // here and in the comparison with the tables.
    void read(const IXMLNode &node, const QString &at, const QString &member, const QString &text)
    {
        FReads.emplace_back(join(at, member), text);
        note(node, member, !text.isEmpty());
    }

    // The number of a list is kept as text so that it can be compared like any other read. Whether
    // it counts as given must come from the number itself: an empty list still yields the
    // non-empty text "0".
    void count(const IXMLNode &owner, const QString &at, const QString &member, int count)
    {
        FReads.emplace_back(join(at, member) + u'#', QString::number(count));
        note(owner, member + u'#', count > 0);
    }

    // A complex child or list item reached: of a binding class, in its parent's namespace
    // unless it is the XML signature.
    void reached(const IXMLNode &parent, const QString &member, const IXMLNode &child)
    {
        // The getter of a complex child has to return a node even when the document lacks the
        // element, because the readers go on to read the members of absent nodes. The fatal form
        // of the check leaves this function before the child is dereferenced below, and it needs a
        // function that returns void.
        ASSERT_TRUE(child) << member.toStdString();
        // The class is recorded on arrival, whether or not the element holds anything. A single
        // child thus counts as met in the first document walked, while the class of a list item is
        // met only once some fixture holds such an item.
        FClasses.insert(typeid(*child));
        // Signature is the one member whose namespace differs from its parent's. Below it the rule
        // is the usual one again: SignedInfo is compared with Signature, and so carries the
        // signature namespace downwards without a special case for each of its descendants.
        const QString ns = member == QLatin1String("Signature") ? XMLSignatureNamespace() : parent->NamespaceURI();
        EXPECT_EQ(child->NamespaceURI(), ns) << member.toStdString();
    }

    // These hold the last document only, since begin() empties them, so they have to be compared
    // before the next walk starts. The member and class records below instead cover all the walks
    // made with this object.
    const std::vector<std::pair<QString, QString>> &reads() const { return FReads; }
    const std::map<QString, bool> &members() const { return FMembers; }
    size_t classCount() const { return FClasses.size(); }

private:
    // Keys the record by class and member rather than by path, so a type used in several places
    // needs a value in just one of them. The member name is taken by value because it is rewritten
    // here before it becomes part of the key.
    void note(const IXMLNode &node, QString member, bool given)
    {
        // Strips the position from an indexed name: "XPath[0]" and "XPath[1]" both become
        // "XPath[]" and share one entry. Without this, each position would be a member of its own
        // and would need its own value. Being static, the expression is compiled once and not at
        // each read.
        static const QRegularExpression index(QStringLiteral("\\[\\d+\\]"));
        member.replace(index, QStringLiteral("[]"));
        // The lookup creates the entry as false when the member is met for the first time. That
        // matters for a member that never has a value: it still gets an entry, and
        // expectEveryMemberGiven can then name it.
        bool &entry = FMembers[className(*node) + u'.' + member];
        // Once true, the entry stays true; a later fixture in which the member is empty cannot
        // take the value back.
        entry = entry || given;
    }

    // Path and text of each read of the current document, in the order the readers made them.
    std::vector<std::pair<QString, QString>> FReads;
    // Key such as "TXMLIde.cUF", or with a trailing "#" for the count of a list; true as soon as
    // one read gave a value.
    std::map<QString, bool> FMembers;
    // Type indexes are used because type_info objects can be neither copied nor ordered, and a set
    // needs both. They are full types, namespace included, unlike the shortened names that serve
    // as keys of the member record.
    std::set<std::type_index> FClasses;
};

// Inside a reader: w the walk, at the node's path, n the node.
#define CTE_ATTR(member) w.read(n, at, QStringLiteral("@" #member), n->Get_##member())
// The reader macros expect the names w, at and n in the function around them. The path and the
// getter's name both come from the same token, so CTE_TEXT(cUF) reads Get_cUF() and files it under
// "cUF"; a misspelt member fails to compile instead of reading something else.
#define CTE_TEXT(member) w.read(n, at, QStringLiteral(#member), n->Get_##member())
// Fetches the child once, checks it, then descends with the path extended by the member's name.
// The do-while makes the expansion a single statement and gives each use its own child variable,
// so a reader can have many in a row. The reader argument may carry one template argument, as in
// readTCTe<L>; a comma inside the angle brackets would split it into two macro arguments.
#define CTE_NODE(member, reader)                                                                    \
    do {                                                                                            \
        auto child = n->Get_##member();                                                             \
        w.reached(n, QStringLiteral(#member), child);                                               \
        reader(w, join(at, QStringLiteral(#member)), child);                                        \
    } while (false)
// The reader is wrapped in a generic lambda because the name of a function template cannot itself
// be passed as an argument: it has no single type until the item's type is known. The lambda is
// called with each item, and the reader's parameter is deduced there.
#define CTE_LIST(member, reader)                                                                    \
    walkItems(w, n, at, QStringLiteral(#member), n->Get_##member(),                                 \
              [&](const QString &itemAt, const auto &item) { reader(w, itemAt, item); })

// Owner and list are separate parameters because some nodes are their own list: Transforms and
// docAnt pass the same node for both. The owner supplies the class under which the count is
// recorded and the namespace its items are compared with; the list supplies the items. The class
// of a separate list object is not recorded.
template <class Owner, class List, class F>
void walkItems(Walk &w, const Owner &owner, const QString &at, const QString &member, const List &list, F &&readItem)
{
    const int count = list->Count();
    // The count is recorded even when it is zero, so an empty list still leaves a read behind. The
    // table may leave it out, in which case "0" is expected, and an unexpected item shows up as a
    // wrong count.
    w.count(owner, at, member, count);
    for (int i = 0; i < count; ++i) {
        auto item = list->Get_Item(i);
        // The item is filed under the plain member name, while its own members are read below the
        // indexed path. Two pass items below "CTe/infCte/compl/fluxo" give "pass[0]/xPass" and
        // "pass[1]/xPass", with indexes counted from zero.
        w.reached(owner, member, item);
        readItem(join(at, QStringLiteral("%1[%2]").arg(member).arg(i)), item);
    }
}

// ---- Readers of the types both layouts share ------------------------------------------------
// Each lists its type's members in the layout's order. The readers of the types that differ
// follow in one namespace per layout; the shared ones reach them through L.

template <class N>
void readAlgorithm(Walk &w, const QString &at, const N &n)
{
    // One reader serves CanonicalizationMethod, SignatureMethod and DigestMethod, of which just
    // this attribute is read. The path tells the three apart in the tables.
    CTE_ATTR(Algorithm);
}

// A Transform is itself the list of its XPath texts. Its items are strings and not nodes, so
// walkItems cannot be used: there is no child to check or to descend into. The count and the items
// are filed by hand under the same path forms, "XPath#" and "XPath[0]", so the tables treat them
// like any other list.
template <class N>
void readTransform(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(Algorithm);
    w.count(n, at, QStringLiteral("XPath"), n->Count());
    for (int i = 0; i < n->Count(); ++i)
        w.read(n, at, QStringLiteral("XPath[%1]").arg(i), n->Get_Item(i));
}

// The node is both the owner and the list, hence n twice. Its items appear as
// "Transforms/Transform[0]" and so on, the element's own name being used although no getter of
// that name is called.
template <class N>
void readTransforms(Walk &w, const QString &at, const N &n)
{
    walkItems(w, n, at, QStringLiteral("Transform"), n,
              [&](const QString &itemAt, const auto &item) { readTransform(w, itemAt, item); });
}

// In the fixtures the signature of the CT-e fills just URI here, while the one of the protocol in
// the normal fixture also fills Id and Type. Without that second signature these two attributes
// would have no value anywhere and the coverage check would fail.
template <class N>
void readReference(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(Id);
    CTE_ATTR(URI);
    CTE_ATTR(Type);
    CTE_NODE(Transforms, readTransforms);
    CTE_NODE(DigestMethod, readAlgorithm);
    CTE_TEXT(DigestValue);
}

// Reference is read as a single child and not as a list, so its path carries no index.
template <class N>
void readSignedInfo(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(Id);
    CTE_NODE(CanonicalizationMethod, readAlgorithm);
    CTE_NODE(SignatureMethod, readAlgorithm);
    CTE_NODE(Reference, readReference);
}

// This element has an attribute and a text of its own. The text is filed as "#text", with the mark
// in front; a mark at the end is what expectWalk takes for a list count, so an empty signature
// value is still expected to read as empty and not as "0".
template <class N>
void readSignatureValue(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(Id);
    w.read(n, at, QStringLiteral("#text"), n->Text());
}

template <class N>
void readX509Data(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(X509Certificate);
}

template <class N>
void readKeyInfo(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(Id);
    CTE_NODE(X509Data, readX509Data);
}

// Serves both the signature of the CT-e and the one of the protocol. Fixtures without signatures
// walk through it as well, and there the whole subtree has to read empty, with "0" as the count of
// its transforms.
template <class N>
void readSignature(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(Id);
    CTE_NODE(SignedInfo, readSignedInfo);
    CTE_NODE(SignatureValue, readSignatureValue);
    CTE_NODE(KeyInfo, readKeyInfo);
}

// The fixtures fill this to different degrees. The annulment leaves out digVal, and the small ones
// hold little more than the key, the protocol number and the status, so the remaining texts are
// expected to be empty there.
template <class N>
void readInfProt(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(Id);
    CTE_TEXT(tpAmb);
    CTE_TEXT(verAplic);
    CTE_TEXT(chCTe);
    CTE_TEXT(dhRecbto);
    CTE_TEXT(nProt);
    CTE_TEXT(digVal);
    CTE_TEXT(cStat);
    CTE_TEXT(xMotivo);
}

// A signature inside the protocol occurs in the normal fixture of each layout; in the other
// fixtures this call checks that the absent one reads empty throughout.
template <class N>
void readProtCTe(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(versao);
    CTE_NODE(infProt, readInfProt);
    CTE_NODE(Signature, readSignature);
}

template <class N>
void readToma03(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(toma);
}

// One address type, used by toma4, rem, exped, receb and dest. The issuer's address has a reader
// of its own, since it has a telephone and lacks the two country members.
template <class N>
void readEndereco(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(xLgr);
    CTE_TEXT(nro);
    CTE_TEXT(xCpl);
    CTE_TEXT(xBairro);
    CTE_TEXT(cMun);
    CTE_TEXT(xMun);
    CTE_TEXT(CEP);
    CTE_TEXT(UF);
    CTE_TEXT(cPais);
    CTE_TEXT(xPais);
}

// The counterpart of toma03: a fixture holds one or the other, and readIde reads both, so the one
// that is missing is checked to be empty. CNPJ and CPF are alternatives in the same way; the
// substitution fixture has the first, the one that refers to an NF-e the second.
template <class N>
void readToma4(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(toma);
    CTE_TEXT(CNPJ);
    CTE_TEXT(CPF);
    CTE_TEXT(IE);
    CTE_TEXT(xNome);
    CTE_TEXT(xFant);
    CTE_TEXT(fone);
    CTE_NODE(enderToma, readEndereco);
    CTE_TEXT(email);
}

// Some members have a value in a single pair of fixtures: refCTE and xDetRetira in the normal one,
// dhCont and xJust in the substitution one. Removing them from those files would leave the member
// without a value and fail the coverage check, even if the table were adapted.
template <class N>
void readIde(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(cUF);
    CTE_TEXT(cCT);
    CTE_TEXT(CFOP);
    CTE_TEXT(natOp);
    CTE_TEXT(forPag);
    CTE_TEXT(mod);
    CTE_TEXT(serie);
    CTE_TEXT(nCT);
    CTE_TEXT(dhEmi);
    CTE_TEXT(tpImp);
    CTE_TEXT(tpEmis);
    CTE_TEXT(cDV);
    CTE_TEXT(tpAmb);
    CTE_TEXT(tpCTe);
    CTE_TEXT(procEmi);
    CTE_TEXT(verProc);
    CTE_TEXT(refCTE);
    CTE_TEXT(cMunEnv);
    CTE_TEXT(xMunEnv);
    CTE_TEXT(UFEnv);
    CTE_TEXT(modal);
    CTE_TEXT(tpServ);
    CTE_TEXT(cMunIni);
    CTE_TEXT(xMunIni);
    CTE_TEXT(UFIni);
    CTE_TEXT(cMunFim);
    CTE_TEXT(xMunFim);
    CTE_TEXT(UFFim);
    CTE_TEXT(retira);
    CTE_TEXT(xDetRetira);
    CTE_NODE(toma03, readToma03);
    CTE_NODE(toma4, readToma4);
    CTE_TEXT(dhCont);
    CTE_TEXT(xJust);
}

template <class N>
void readPass(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(xPass);
}

// The list stands between the two plain members as it does in the layout. The order of the calls
// decides just the order of the reads; expectWalk finds each one by its path, so moving a line
// would not change the outcome.
template <class N>
void readFluxo(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(xOrig);
    CTE_LIST(pass, readPass);
    CTE_TEXT(xDest);
    CTE_TEXT(xRota);
}

// The date readers form one group of alternatives: semData, comData and noPeriodo each have their
// own type with a different set of members, and so need a reader each.
template <class N>
void readSemData(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(tpPer);
}

template <class N>
void readComData(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(tpPer);
    CTE_TEXT(dProg);
}

template <class N>
void readNoPeriodo(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(tpPer);
    CTE_TEXT(dIni);
    CTE_TEXT(dFim);
}

// The same three-way split for the time of day: no hour, one hour, or an interval with a start and
// an end.
template <class N>
void readSemHora(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(tpHor);
}

template <class N>
void readComHora(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(tpHor);
    CTE_TEXT(hProg);
}

template <class N>
void readNoInter(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(tpHor);
    CTE_TEXT(hIni);
    CTE_TEXT(hFim);
}

// All six alternatives are read in each document although a fixture fills at most one date and one
// time. It takes three fixtures to cover them: the normal one has comData with comHora, the
// substitution one noPeriodo with noInter, and the complement semData with semHora.
template <class N>
void readEntrega(Walk &w, const QString &at, const N &n)
{
    CTE_NODE(semData, readSemData);
    CTE_NODE(comData, readComData);
    CTE_NODE(noPeriodo, readNoPeriodo);
    CTE_NODE(semHora, readSemHora);
    CTE_NODE(comHora, readComHora);
    CTE_NODE(noInter, readNoInter);
}

// Used for both ObsCont and ObsFisco, which have the same two members. The attribute is filed as
// "@xCampo" and so cannot be mixed up with an element of the same name.
template <class N>
void readObs(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(xCampo);
    CTE_TEXT(xTexto);
}

// Both kinds of remark are read as single nodes and not as lists, so their paths have no index:
// "CTe/infCte/compl/ObsCont/xTexto".
template <class N>
void readCompl(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(xCaracAd);
    CTE_TEXT(xCaracSer);
    CTE_TEXT(xEmi);
    CTE_NODE(fluxo, readFluxo);
    CTE_NODE(Entrega, readEntrega);
    CTE_TEXT(origCalc);
    CTE_TEXT(destCalc);
    CTE_TEXT(xObs);
    CTE_NODE(ObsCont, readObs);
    CTE_NODE(ObsFisco, readObs);
}

// Apart from readEndereco because the members differ: a telephone is part of this address, and
// cPais and xPais do not exist. Calling the general reader on it would need getters the type is
// not shown to have.
template <class N>
void readEndeEmi(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(xLgr);
    CTE_TEXT(nro);
    CTE_TEXT(xCpl);
    CTE_TEXT(xBairro);
    CTE_TEXT(cMun);
    CTE_TEXT(xMun);
    CTE_TEXT(CEP);
    CTE_TEXT(UF);
    CTE_TEXT(fone);
}

template <class N>
void readEmit(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CNPJ);
    CTE_TEXT(IE);
    CTE_TEXT(xNome);
    CTE_TEXT(xFant);
    CTE_NODE(enderEmit, readEndeEmi);
}

// The type of a place given by name and address. It is reached as locEnt below dest in both
// layouts, as locColeta below rem in layout 2.00 and as locRet below infNF in layout 1.04.
template <class N>
void readEndReEnt(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CNPJ);
    CTE_TEXT(CPF);
    CTE_TEXT(xNome);
    CTE_TEXT(xLgr);
    CTE_TEXT(nro);
    CTE_TEXT(xCpl);
    CTE_TEXT(xBairro);
    CTE_TEXT(cMun);
    CTE_TEXT(xMun);
    CTE_TEXT(UF);
}

// The members of rem both layouts have; each layout reads its own last ones.
template <class N>
void readRemHead(Walk &w, const QString &at, const N &n)
{
    // The path and the node are handed on unchanged by readRem, so these members are filed at the
    // same place and under the same class as the ones each layout adds after them.
    CTE_TEXT(CNPJ);
    CTE_TEXT(CPF);
    CTE_TEXT(IE);
    CTE_TEXT(xNome);
    CTE_TEXT(xFant);
    CTE_TEXT(fone);
    CTE_NODE(enderReme, readEndereco);
    CTE_TEXT(email);
}

// The parties look alike but keep separate readers: the address has a different member name in
// each one, and xFant, ISUF and locEnt exist in some of them and not in others.
template <class N>
void readExped(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CNPJ);
    CTE_TEXT(CPF);
    CTE_TEXT(IE);
    CTE_TEXT(xNome);
    CTE_TEXT(fone);
    CTE_NODE(enderExped, readEndereco);
    CTE_TEXT(email);
}

template <class N>
void readReceb(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CNPJ);
    CTE_TEXT(CPF);
    CTE_TEXT(IE);
    CTE_TEXT(xNome);
    CTE_TEXT(fone);
    CTE_NODE(enderReceb, readEndereco);
    CTE_TEXT(email);
}

// In the normal fixture locEnt is identified by CNPJ and in the complement by CPF, which together
// give both members a value. ISUF has one in the normal fixture alone.
template <class N>
void readDest(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CNPJ);
    CTE_TEXT(CPF);
    CTE_TEXT(IE);
    CTE_TEXT(xNome);
    CTE_TEXT(fone);
    CTE_TEXT(ISUF);
    CTE_NODE(enderDest, readEndereco);
    CTE_TEXT(email);
    CTE_NODE(locEnt, readEndReEnt);
}

template <class N>
void readComp(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(xNome);
    CTE_TEXT(vComp);
}

// A fixture without components, such as the annulment, leaves Comp# out of its table and is then
// expected to count "0".
template <class N>
void readVPrest(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(vTPrest);
    CTE_TEXT(vRec);
    CTE_LIST(Comp, readComp);
}

// The readers of the tax groups follow the members each group really has; the names repeat, but
// vCred, for example, exists in ICMS60 and ICMS90 and not here. Amounts and rates are compared as
// written texts, so no arithmetic between them is checked.
template <class N>
void readICMS00(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CST);
    CTE_TEXT(vBC);
    CTE_TEXT(pICMS);
    CTE_TEXT(vICMS);
}

template <class N>
void readICMS20(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CST);
    CTE_TEXT(pRedBC);
    CTE_TEXT(vBC);
    CTE_TEXT(pICMS);
    CTE_TEXT(vICMS);
}

// The group without amounts. The annulment gives it the code "41", and the farmer's fixture of
// layout 2.00 gives it "40".
template <class N>
void readICMS45(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CST);
}

template <class N>
void readICMS60(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CST);
    CTE_TEXT(vBCSTRet);
    CTE_TEXT(vICMSSTRet);
    CTE_TEXT(pICMSSTRet);
    CTE_TEXT(vCred);
}

template <class N>
void readICMS90(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CST);
    CTE_TEXT(pRedBC);
    CTE_TEXT(vBC);
    CTE_TEXT(pICMS);
    CTE_TEXT(vICMS);
    CTE_TEXT(vCred);
}

// Its members carry the suffix in their names, so the getters differ from those of the other
// groups and no reader can be shared with them.
template <class N>
void readICMSOutraUF(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CST);
    CTE_TEXT(pRedBCOutraUF);
    CTE_TEXT(vBCOutraUF);
    CTE_TEXT(pICMSOutraUF);
    CTE_TEXT(vICMSOutraUF);
}

template <class N>
void readICMSSN(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(indSN);
}

// The seven groups are alternatives, and within imp each fixture fills one. Reading them all shows
// that the other six stay empty. The fixtures share out the work: normal has ICMS00, substitution
// ICMS20, annulment ICMS45, the NF-e reference ICMS60, complement ICMS90, the CT-e reference
// ICMSOutraUF and the last substitution ICMSSN. Layout 1.04 also uses this reader for ICMSComp.
template <class N>
void readTImp(Walk &w, const QString &at, const N &n)
{
    CTE_NODE(ICMS00, readICMS00);
    CTE_NODE(ICMS20, readICMS20);
    CTE_NODE(ICMS45, readICMS45);
    CTE_NODE(ICMS60, readICMS60);
    CTE_NODE(ICMS90, readICMS90);
    CTE_NODE(ICMSOutraUF, readICMSOutraUF);
    CTE_NODE(ICMSSN, readICMSSN);
}

template <class N>
void readImp(Walk &w, const QString &at, const N &n)
{
    CTE_NODE(ICMS, readTImp);
    CTE_TEXT(vTotTrib);
    CTE_TEXT(infAdFisco);
}

template <class N>
void readInfQ(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(cUnid);
    CTE_TEXT(tpMed);
    CTE_TEXT(qCarga);
}

// Quantities keep the digits of the document: "520.0000" in the normal fixture has to come back
// with its four decimals, since the getters give text and the comparison is exact.
template <class N>
void readInfCarga(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(vCarga);
    CTE_TEXT(proPred);
    CTE_TEXT(xOutCat);
    CTE_LIST(infQ, readInfQ);
}

template <class N>
void readIdDocAntPap(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(tpDoc);
    CTE_TEXT(serie);
    CTE_TEXT(subser);
    CTE_TEXT(nDoc);
    CTE_TEXT(dEmi);
}

template <class N>
void readIdDocAntEle(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(chave);
}

// Paper and electronic documents are two lists of one node, and a fixture may fill either. In the
// normal one idDocAnt[0] holds one paper document and idDocAnt[1] two electronic ones; the
// opposite count of each is missing from the table and must therefore read "0".
template <class N>
void readIdDocAnt(Walk &w, const QString &at, const N &n)
{
    CTE_LIST(idDocAntPap, readIdDocAntPap);
    CTE_LIST(idDocAntEle, readIdDocAntEle);
}

// Three levels of lists meet below docAnt, so a path can carry three indexes:
// "emiDocAnt[0]/idDocAnt[1]/idDocAntEle[1]/chave". The substitution fixture has three issuers and
// shows that the members of one are not read from another.
template <class N>
void readEmiDocAnt(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(CNPJ);
    CTE_TEXT(CPF);
    CTE_TEXT(IE);
    CTE_TEXT(UF);
    CTE_TEXT(xNome);
    CTE_LIST(idDocAnt, readIdDocAnt);
}

// Like Transforms, docAnt is its own list, and so it is passed both as owner and as list. The
// items are filed as "docAnt/emiDocAnt[0]".
template <class N>
void readDocAnt(Walk &w, const QString &at, const N &n)
{
    walkItems(w, n, at, QStringLiteral("emiDocAnt"), n,
              [&](const QString &itemAt, const auto &item) { readEmiDocAnt(w, itemAt, item); });
}

template <class N>
void readSeg(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(respSeg);
    CTE_TEXT(xSeg);
    CTE_TEXT(nApol);
    CTE_TEXT(nAver);
    CTE_TEXT(vCarga);
}

// Just the attribute is read. Its text follows the layout, so it stands in the tables of one
// layout and not in the common ones.
template <class N>
void readInfModal(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(versaoModal);
}

template <class N>
void readPeri(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(nONU);
    CTE_TEXT(xNomeAE);
    CTE_TEXT(xClaRisco);
    CTE_TEXT(grEmb);
    CTE_TEXT(qTotProd);
    CTE_TEXT(qVolTipo);
    CTE_TEXT(pontoFulgor);
}

template <class N>
void readVeicNovos(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(chassi);
    CTE_TEXT(cCor);
    CTE_TEXT(xCor);
    CTE_TEXT(cMod);
    CTE_TEXT(vUnit);
    CTE_TEXT(vFrete);
}

template <class N>
void readFat(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(nFat);
    CTE_TEXT(vOrig);
    CTE_TEXT(vDesc);
    CTE_TEXT(vLiq);
}

template <class N>
void readDup(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(nDup);
    CTE_TEXT(dVenc);
    CTE_TEXT(vDup);
}

// fat is a single node and dup a list, hence "cobr/fat/vLiq" next to "cobr/dup[0]/vDup".
template <class N>
void readCobr(Walk &w, const QString &at, const N &n)
{
    CTE_NODE(fat, readFat);
    CTE_LIST(dup, readDup);
}

// refNF is the one type in this branch that differs between the layouts, since 2.00 adds CPF, so
// its reader comes from L. L stands first in the template list so that the caller can name it, as
// in readTomaICMS<L>, while N is still deduced from the node.
template <class L, class N>
void readTomaICMS(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(refNFe);
    CTE_NODE(refNF, L::readRefNF);
    CTE_TEXT(refCte);
}

template <class N>
void readTomaNaoICMS(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(refCteAnu);
}

// Uses L for nothing itself; it hands it on to readTomaICMS, which needs it to find the right
// refNF reader. The two branches below are alternatives, and the fixture with tomaNaoICMS is the
// one that gives refCteAnu a value.
template <class L, class N>
void readInfCteSub(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(chCte);
    CTE_NODE(tomaICMS, readTomaICMS<L>);
    CTE_NODE(tomaNaoICMS, readTomaNaoICMS);
}

template <class N>
void readInfCteAnu(Walk &w, const QString &at, const N &n)
{
    CTE_TEXT(chCte);
    CTE_TEXT(dEmi);
}

// The point where the shared readers hand over to a layout: infCte is read by L, and from there
// the layout's own readers call the shared ones again. The signature has the same type in both
// layouts and needs no L.
template <class L, class N>
void readTCTe(Walk &w, const QString &at, const N &n)
{
    CTE_NODE(infCte, L::readInfCte);
    CTE_NODE(Signature, readSignature);
}

template <class L, class N>
void readCteProc(Walk &w, const QString &at, const N &n)
{
    CTE_ATTR(versao);
    CTE_NODE(CTe, readTCTe<L>);
    CTE_NODE(protCTe, readProtCTe);
}

// Reads every member of the document below root, complex children and lists included.
template <class L, class Root>
void walkDocument(Walk &w, const Root &root)
{
    // Has to come first: it empties the reads of the previous document and enters the class of the
    // root. Reading before it would lose what was read.
    w.begin(root);
    // The walk starts with an empty path, so the root's own members have no prefix: its version is
    // filed as "@versao" and its children begin with "CTe" or "protCTe".
    readCteProc<L>(w, QString(), root);
}

// ---- Expected texts -------------------------------------------------------------------------

struct Expect {
    // Written exactly as the walk builds it, with indexes from zero, "@" before an attribute and
    // "#" after a list for its count.
    const char *path;
    // The whole text as it stands in the fixture, not trimmed: the normal fixtures hold " ENTREGA
    // PROGRAMADA " with a blank on either side, and a getter that dropped the blanks would fail.
    const char *text;
};
using Expected = std::vector<Expect>;

// Joins the common table with the one of a layout. The left side is taken by value, so a copy
// grows and the common table stays as it is for the test of the other layout.
Expected operator+(Expected a, const Expected &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every read of the walk gives the text the table holds for its path; a path the table leaves
// out reads empty (a count reads "0"); every path of the table is read.
void expectWalk(const Walk &w, const Expected &expected, const char *document)
{
    // Turns the table into a lookup by path. A second entry for the same path is reported instead
    // of being ignored, which also catches a path that stands both in a common table and in the
    // one of a layout. The first text is the one kept for the comparison.
    std::map<QString, QString> want;
    for (const Expect &e : expected)
        if (!want.emplace(QString::fromUtf8(e.path), QString::fromUtf8(e.text)).second)
            ADD_FAILURE() << document << ": " << e.path << " listed twice";
    // Remembers the paths the walk really read, for the check in the opposite direction at the
    // end.
    std::set<QString> read;
    for (const auto &[path, got] : w.reads()) {
        read.insert(path);
        const auto it = want.find(path);
        // Three cases: a path in the table gives its text, a path left out that ends in "#" gives
        // "0", and any other path left out gives an empty text. For the annulment,
        // "CTe/infCte/vPrest/Comp#" is left out and must read "0", while "CTe/infCte/compl/xObs"
        // must read empty.
        const QString text = it != want.end() ? it->second
                             : path.endsWith(u'#') ? QStringLiteral("0")
                                                    : QString();
        // A non-fatal check, so one run reports each wrong member of the document and not just the
        // first one.
        EXPECT_EQ(got, text) << document << ": " << path.toStdString();
    }
    // Without this direction a table entry that matches no read would go unnoticed: a misspelt
    // path, a member no reader lists, or an item beyond the end of a list, such as "pass[2]/xPass"
    // where the document has two.
    for (const auto &entry : want)
        EXPECT_TRUE(read.count(entry.first)) << document << ": " << entry.first.toStdString() << " is never read";
}

// Over all walks of a layout: every member of every class gave a value in some fixture, and the
// walks met every class of the layout.
void expectEveryMemberGiven(const Walk &w, size_t classes)
{
    // Needs the walks of the whole set of fixtures to be done, as one document leaves many
    // alternatives empty. A member that is empty everywhere would pass expectWalk trivially,
    // because an empty text is just what is expected of a path that is not listed; this check
    // closes that gap.
    for (const auto &[member, given] : w.members())
        EXPECT_TRUE(given) << member.toStdString() << " has a value in no fixture";
    // Guards against a type that no reader reaches: its members would never enter the record
    // above, and nothing else would miss them. The number has to be raised along with a new reader
    // when a layout gains a type.
    EXPECT_EQ(w.classCount(), classes);
}

// ---- Layout 2.00 only -----------------------------------------------------------------------

namespace layout200 {

namespace b = procCTe_v200;

// From here on the readers take the interfaces of one layout by name instead of a template
// parameter, since these types either exist in one layout alone or have other members in the
// other.
void readLacUnidCarga(Walk &w, const QString &at, const b::IXMLLacUnidCarga &n)
{
    CTE_TEXT(nLacre);
}

// Load units occur at two depths: directly below a document, and inside one of its transport
// units. The normal fixture has both, a container with a seal inside the transport unit and a
// pallet without seals directly below infNF[0], and so checks that the two lists are kept apart.
void readUnidCarga(Walk &w, const QString &at, const b::IXMLTUnidCarga &n)
{
    CTE_TEXT(tpUnidCarga);
    CTE_TEXT(idUnidCarga);
    CTE_LIST(lacUnidCarga, readLacUnidCarga);
    CTE_TEXT(qtdRat);
}

void readLacUnidTransp(Walk &w, const QString &at, const b::IXMLLacUnidTransp &n)
{
    CTE_TEXT(nLacre);
}

// Holds two lists of its own, seals and load units, and hands each load unit to the reader above.
// This gives the longest paths of the tables, with an index at each of four levels.
void readUnidadeTransp(Walk &w, const QString &at, const b::IXMLTUnidadeTransp &n)
{
    CTE_TEXT(tpUnidTransp);
    CTE_TEXT(idUnidTransp);
    CTE_LIST(lacUnidTransp, readLacUnidTransp);
    CTE_LIST(infUnidCarga, readUnidCarga);
    CTE_TEXT(qtdRat);
}

// Compared with layout 1.04 this type gains dPrev and the two lists of units, and has no locRet.
void readInfNF(Walk &w, const QString &at, const b::IXMLInfNF &n)
{
    CTE_TEXT(nRoma);
    CTE_TEXT(nPed);
    CTE_TEXT(mod);
    CTE_TEXT(serie);
    CTE_TEXT(nDoc);
    CTE_TEXT(dEmi);
    CTE_TEXT(vBC);
    CTE_TEXT(vICMS);
    CTE_TEXT(vBCST);
    CTE_TEXT(vST);
    CTE_TEXT(vProd);
    CTE_TEXT(vNF);
    CTE_TEXT(nCFOP);
    CTE_TEXT(nPeso);
    CTE_TEXT(PIN);
    CTE_TEXT(dPrev);
    CTE_LIST(infUnidTransp, readUnidadeTransp);
    CTE_LIST(infUnidCarga, readUnidCarga);
}

// The unit lists have the same types as those of infNF, so the readers are shared; the second
// substitution NF-e has neither and is expected to count "0" for both.
void readInfNFe(Walk &w, const QString &at, const b::IXMLInfNFe &n)
{
    CTE_TEXT(chave);
    CTE_TEXT(PIN);
    CTE_TEXT(dPrev);
    CTE_LIST(infUnidTransp, readUnidadeTransp);
    CTE_LIST(infUnidCarga, readUnidCarga);
}

void readInfOutros(Walk &w, const QString &at, const b::IXMLInfOutros &n)
{
    CTE_TEXT(tpDoc);
    CTE_TEXT(descOutros);
    CTE_TEXT(nDoc);
    CTE_TEXT(dEmi);
    CTE_TEXT(vDocFisc);
    CTE_TEXT(dPrev);
    CTE_LIST(infUnidTransp, readUnidadeTransp);
    CTE_LIST(infUnidCarga, readUnidCarga);
}

// In this layout the documents carried are gathered here, below infCTeNorm. Layout 1.04 keeps them
// below rem, so the same invoices have different paths and stand in the tables of each layout.
void readInfDoc(Walk &w, const QString &at, const b::IXMLInfDoc &n)
{
    CTE_LIST(infNF, readInfNF);
    CTE_LIST(infNFe, readInfNFe);
    CTE_LIST(infOutros, readInfOutros);
}

// The shared head comes first and then the one member that belongs to this layout. The documents
// are not read here, see readInfDoc.
void readRem(Walk &w, const QString &at, const b::IXMLRem &n)
{
    readRemHead(w, at, n);
    CTE_NODE(locColeta, readEndReEnt);
}

// Just the key of the CT-e being complemented; the amounts that layout 1.04 repeats at this place
// do not exist here.
void readInfCteComp(Walk &w, const QString &at, const b::IXMLInfCteComp &n)
{
    CTE_TEXT(chave);
}

// CNPJ and CPF are alternatives, so two fixtures are needed: the normal one gives the first, the
// substitution one the second. The node is read as a single child.
void readAutXML(Walk &w, const QString &at, const b::IXMLAutXML &n)
{
    CTE_TEXT(CNPJ);
    CTE_TEXT(CPF);
}

// Passed as L to the shared templates, which call its static functions; no object of it is made.
// It has to be defined before readInfCTeNorm, because that function names Layout as a template
// argument.
struct Layout {
    // CPF is the member that layout 1.04 lacks here. The farmer's fixture is the one that gives it
    // a value, and CNPJ and subserie get theirs from the main substitution fixture, so neither
    // file can replace the other.
    static void readRefNF(Walk &w, const QString &at, const b::IXMLRefNF &n)
    {
        CTE_TEXT(CNPJ);
        CTE_TEXT(CPF);
        CTE_TEXT(mod);
        CTE_TEXT(serie);
        CTE_TEXT(subserie);
        CTE_TEXT(nro);
        CTE_TEXT(valor);
        CTE_TEXT(dEmi);
    }
    // Declared here and defined further down, because its body uses readInfCTeNorm, which in turn
    // needs this struct.
    static void readInfCte(Walk &w, const QString &at, const b::IXMLInfCte &n);
};

// seg, peri and veicNovos are lists filled by the normal fixture alone, while infCteSub is filled
// by the substitutions. The documents are reached through infDoc.
void readInfCTeNorm(Walk &w, const QString &at, const b::IXMLInfCTeNorm &n)
{
    CTE_NODE(infCarga, readInfCarga);
    CTE_NODE(infDoc, readInfDoc);
    CTE_NODE(docAnt, readDocAnt);
    CTE_LIST(seg, readSeg);
    CTE_NODE(infModal, readInfModal);
    CTE_LIST(peri, readPeri);
    CTE_LIST(veicNovos, readVeicNovos);
    CTE_NODE(cobr, readCobr);
    CTE_NODE(infCteSub, readInfCteSub<Layout>);
}

void Layout::readInfCte(Walk &w, const QString &at, const b::IXMLInfCte &n)
{
    CTE_ATTR(versao);
    CTE_ATTR(Id);
    CTE_NODE(ide, readIde);
    // The word compl is a C++ operator token, another spelling of "~", and could not be used as an
    // identifier on its own. It works here because the macro pastes it onto Get_ and turns it into
    // a string before the compiler proper sees it.
    CTE_NODE(compl, readCompl);
    CTE_NODE(emit, readEmit);
    // The name readRem, like readInfCTeNorm and readInfCteComp below, is found in this namespace
    // and reads the types of this layout; names such as readEmit and readDest lead to the shared
    // templates outside.
    CTE_NODE(rem, readRem);
    CTE_NODE(exped, readExped);
    CTE_NODE(receb, readReceb);
    CTE_NODE(dest, readDest);
    CTE_NODE(vPrest, readVPrest);
    CTE_NODE(imp, readImp);
    CTE_NODE(infCTeNorm, readInfCTeNorm);
    CTE_NODE(infCteComp, readInfCteComp);
    CTE_NODE(infCteAnu, readInfCteAnu);
    CTE_NODE(autXML, readAutXML);
}

} // namespace layout200

// ---- Layout 1.04 only -----------------------------------------------------------------------

namespace layout104 {

namespace b = procCTe_v104;

// The counterpart of the reader with the same name in layout200. It has locRet in place of the
// delivery date and the unit lists, and is called for the items below rem.
void readInfNF(Walk &w, const QString &at, const b::IXMLInfNF &n)
{
    CTE_TEXT(nRoma);
    CTE_TEXT(nPed);
    CTE_TEXT(mod);
    CTE_TEXT(serie);
    CTE_TEXT(nDoc);
    CTE_TEXT(dEmi);
    CTE_TEXT(vBC);
    CTE_TEXT(vICMS);
    CTE_TEXT(vBCST);
    CTE_TEXT(vST);
    CTE_TEXT(vProd);
    CTE_TEXT(vNF);
    CTE_TEXT(nCFOP);
    CTE_TEXT(nPeso);
    CTE_TEXT(PIN);
    CTE_NODE(locRet, readEndReEnt);
}

void readInfNFe(Walk &w, const QString &at, const b::IXMLInfNFe &n)
{
    CTE_TEXT(chave);
    CTE_TEXT(PIN);
}

void readInfOutros(Walk &w, const QString &at, const b::IXMLInfOutros &n)
{
    CTE_TEXT(tpDoc);
    CTE_TEXT(descOutros);
    CTE_TEXT(nDoc);
    CTE_TEXT(dEmi);
    CTE_TEXT(vDocFisc);
}

// The three document lists belong to rem in this layout, so an invoice has the path
// "CTe/infCte/rem/infNF[0]". A remittent without documents still records three counts of zero.
void readRem(Walk &w, const QString &at, const b::IXMLRem &n)
{
    readRemHead(w, at, n);
    CTE_LIST(infNF, readInfNF);
    CTE_LIST(infNFe, readInfNFe);
    CTE_LIST(infOutros, readInfOutros);
}

void readLacContQt(Walk &w, const QString &at, const b::IXMLLacContQt &n)
{
    CTE_TEXT(nLacre);
}

// Containers are described directly below infCTeNorm here, with their seals as a nested list;
// layout 2.00 has no contQt and describes units below each document instead.
void readContQt(Walk &w, const QString &at, const b::IXMLContQt &n)
{
    CTE_TEXT(nCont);
    CTE_LIST(lacContQt, readLacContQt);
    CTE_TEXT(dPrev);
}

// The members are those of the shared readComp, but this is a type of its own below infCteComp,
// with its own entries in the record of members.
void readCompComp(Walk &w, const QString &at, const b::IXMLCompComp &n)
{
    CTE_TEXT(xNome);
    CTE_TEXT(vComp);
}

void readVPresComp(Walk &w, const QString &at, const b::IXMLVPresComp &n)
{
    CTE_TEXT(vTPrest);
    CTE_LIST(compComp, readCompComp);
}

// The tax node has the name ICMSComp but the structure of the shared ICMS type, so readTImp reads
// it too. All seven groups are thus walked a second time in this layout, at a different path.
void readImpComp(Walk &w, const QString &at, const b::IXMLImpComp &n)
{
    CTE_NODE(ICMSComp, readTImp);
    CTE_TEXT(vTotTrib);
    CTE_TEXT(infAdFisco);
}

// Unlike in layout 2.00 the complemented values are repeated here, next to vPrest and imp of
// infCte itself. The complement fixture is the one that fills them.
void readInfCteComp(Walk &w, const QString &at, const b::IXMLInfCteComp &n)
{
    CTE_TEXT(chave);
    CTE_NODE(vPresComp, readVPresComp);
    CTE_NODE(impComp, readImpComp);
}

// Plays the same part for this layout as the struct in layout200: the shared templates find the
// two functions they need under the same names.
struct Layout {
    // There is no CPF in this refNF. That is why the reader cannot be shared, and why the farmer's
    // fixture has no counterpart in this layout.
    static void readRefNF(Walk &w, const QString &at, const b::IXMLRefNF &n)
    {
        CTE_TEXT(CNPJ);
        CTE_TEXT(mod);
        CTE_TEXT(serie);
        CTE_TEXT(subserie);
        CTE_TEXT(nro);
        CTE_TEXT(valor);
        CTE_TEXT(dEmi);
    }
    // Its definition follows readInfCTeNorm for the same reason as in the other layout: each of
    // the two needs something from the other.
    static void readInfCte(Walk &w, const QString &at, const b::IXMLInfCte &n);
};

// Holds contQt where the other layout has infDoc; the other members are read by the same shared
// readers.
void readInfCTeNorm(Walk &w, const QString &at, const b::IXMLInfCTeNorm &n)
{
    CTE_NODE(infCarga, readInfCarga);
    CTE_LIST(contQt, readContQt);
    CTE_NODE(docAnt, readDocAnt);
    CTE_LIST(seg, readSeg);
    CTE_NODE(infModal, readInfModal);
    CTE_LIST(peri, readPeri);
    CTE_LIST(veicNovos, readVeicNovos);
    CTE_NODE(cobr, readCobr);
    CTE_NODE(infCteSub, readInfCteSub<Layout>);
}

void Layout::readInfCte(Walk &w, const QString &at, const b::IXMLInfCte &n)
{
    CTE_ATTR(versao);
    CTE_ATTR(Id);
    CTE_NODE(ide, readIde);
    // As in the other layout, this operator word is usable as a member name just because the macro
    // pastes and quotes it.
    CTE_NODE(compl, readCompl);
    CTE_NODE(emit, readEmit);
    // Resolves to the readRem of this namespace, and with it the carried documents are read.
    CTE_NODE(rem, readRem);
    CTE_NODE(exped, readExped);
    CTE_NODE(receb, readReceb);
    CTE_NODE(dest, readDest);
    CTE_NODE(vPrest, readVPrest);
    CTE_NODE(imp, readImp);
    CTE_NODE(infCTeNorm, readInfCTeNorm);
    CTE_NODE(infCteComp, readInfCteComp);
    CTE_NODE(infCteAnu, readInfCteAnu);
}

} // namespace layout104

// ---- What the fixtures hold -----------------------------------------------------------------

// cte104_normal.xml and cte200_normal.xml alike
const Expected normalBoth = {
    {"CTe/infCte/@Id", "CTe35130511222333000144570010000043211123456789"},
    {"CTe/infCte/ide/cUF", "35"},
    {"CTe/infCte/ide/cCT", "12345678"},
    {"CTe/infCte/ide/CFOP", "6352"},
    {"CTe/infCte/ide/natOp", "PRESTACAO DE SERVICO DE TRANSPORTE A ESTABELECIMENTO INDUSTRIAL"},
    {"CTe/infCte/ide/forPag", "1"},
    {"CTe/infCte/ide/mod", "57"},
    {"CTe/infCte/ide/serie", "1"},
    {"CTe/infCte/ide/nCT", "4321"},
    {"CTe/infCte/ide/dhEmi", "2013-05-20T08:15:30"},
    {"CTe/infCte/ide/tpImp", "1"},
    {"CTe/infCte/ide/tpEmis", "1"},
    {"CTe/infCte/ide/cDV", "9"},
    {"CTe/infCte/ide/tpAmb", "1"},
    {"CTe/infCte/ide/tpCTe", "0"},
    {"CTe/infCte/ide/procEmi", "0"},
    {"CTe/infCte/ide/verProc", "TRANSFRIO 3.1"},
    {"CTe/infCte/ide/refCTE", "35130411222333000144570010000039871987654329"},
    {"CTe/infCte/ide/cMunEnv", "3509502"},
    {"CTe/infCte/ide/xMunEnv", "CAMPINAS"},
    {"CTe/infCte/ide/UFEnv", "SP"},
    {"CTe/infCte/ide/modal", "01"},
    {"CTe/infCte/ide/tpServ", "0"},
    {"CTe/infCte/ide/cMunIni", "3509502"},
    {"CTe/infCte/ide/xMunIni", "CAMPINAS"},
    {"CTe/infCte/ide/UFIni", "SP"},
    {"CTe/infCte/ide/cMunFim", "3304557"},
    {"CTe/infCte/ide/xMunFim", "RIO DE JANEIRO"},
    {"CTe/infCte/ide/UFFim", "RJ"},
    {"CTe/infCte/ide/retira", "0"},
    {"CTe/infCte/ide/xDetRetira", "RETIRADA NA DOCA 2 DO FRIGORIFICO"},
    {"CTe/infCte/ide/toma03/toma", "0"},
    {"CTe/infCte/compl/xCaracAd", "CARGA REFRIGERADA"},
    {"CTe/infCte/compl/xCaracSer", " ENTREGA PROGRAMADA "},
    {"CTe/infCte/compl/xEmi", "MARIA SOUZA"},
    {"CTe/infCte/compl/fluxo/xOrig", "CPQ"},
    {"CTe/infCte/compl/fluxo/pass[0]/xPass", "SJC"},
    {"CTe/infCte/compl/fluxo/pass[1]/xPass", "RSD"},
    {"CTe/infCte/compl/fluxo/xDest", "RIO"},
    {"CTe/infCte/compl/fluxo/xRota", "VIA DUTRA"},
    {"CTe/infCte/compl/fluxo/pass#", "2"},
    {"CTe/infCte/compl/Entrega/comData/tpPer", "2"},
    {"CTe/infCte/compl/Entrega/comData/dProg", "2013-05-21"},
    {"CTe/infCte/compl/Entrega/comHora/tpHor", "2"},
    {"CTe/infCte/compl/Entrega/comHora/hProg", "06:30:00"},
    {"CTe/infCte/compl/origCalc", "CAMPINAS"},
    {"CTe/infCte/compl/destCalc", "RIO DE JANEIRO"},
    {"CTe/infCte/compl/xObs", "MANTER TEMPERATURA ENTRE 0 E 4 GRAUS"},
    {"CTe/infCte/compl/ObsCont/@xCampo", "Pedido"},
    {"CTe/infCte/compl/ObsCont/xTexto", "PC-2013-0588"},
    {"CTe/infCte/compl/ObsFisco/@xCampo", "Beneficio"},
    {"CTe/infCte/compl/ObsFisco/xTexto", "CREDITO PRESUMIDO"},
    {"CTe/infCte/emit/CNPJ", "11222333000144"},
    {"CTe/infCte/emit/IE", "244556677119"},
    {"CTe/infCte/emit/xNome", "TRANSFRIO LOGISTICA LTDA"},
    {"CTe/infCte/emit/xFant", "TRANSFRIO"},
    {"CTe/infCte/emit/enderEmit/xLgr", "RODOVIA ANHANGUERA"},
    {"CTe/infCte/emit/enderEmit/nro", "KM 98"},
    {"CTe/infCte/emit/enderEmit/xCpl", "GALPAO 7"},
    {"CTe/infCte/emit/enderEmit/xBairro", "JARDIM DO TREVO"},
    {"CTe/infCte/emit/enderEmit/cMun", "3509502"},
    {"CTe/infCte/emit/enderEmit/xMun", "CAMPINAS"},
    {"CTe/infCte/emit/enderEmit/CEP", "13040000"},
    {"CTe/infCte/emit/enderEmit/UF", "SP"},
    {"CTe/infCte/emit/enderEmit/fone", "1932223344"},
    {"CTe/infCte/rem/CNPJ", "98765432000110"},
    {"CTe/infCte/rem/IE", "244123456119"},
    {"CTe/infCte/rem/xNome", "NOVRA ALIMENTOS S.A."},
    {"CTe/infCte/rem/xFant", "NOVRA"},
    {"CTe/infCte/rem/fone", "1933334444"},
    {"CTe/infCte/rem/enderReme/xLgr", "AVENIDA DAS INDUSTRIAS"},
    {"CTe/infCte/rem/enderReme/nro", "1500"},
    {"CTe/infCte/rem/enderReme/xCpl", "PORTARIA 2"},
    {"CTe/infCte/rem/enderReme/xBairro", "DISTRITO INDUSTRIAL"},
    {"CTe/infCte/rem/enderReme/cMun", "3509502"},
    {"CTe/infCte/rem/enderReme/xMun", "CAMPINAS"},
    {"CTe/infCte/rem/enderReme/CEP", "13010000"},
    {"CTe/infCte/rem/enderReme/UF", "SP"},
    {"CTe/infCte/rem/enderReme/cPais", "1058"},
    {"CTe/infCte/rem/enderReme/xPais", "BRASIL"},
    {"CTe/infCte/rem/email", "expedicao@novra.example"},
    {"CTe/infCte/exped/CNPJ", "33444555000166"},
    {"CTe/infCte/exped/IE", "244987654110"},
    {"CTe/infCte/exped/xNome", "FRIO SUL ARMAZENS GERAIS LTDA"},
    {"CTe/infCte/exped/fone", "1934445555"},
    {"CTe/infCte/exped/enderExped/xLgr", "RUA DOS ARMAZENS"},
    {"CTe/infCte/exped/enderExped/nro", "200"},
    {"CTe/infCte/exped/enderExped/xCpl", "BLOCO B"},
    {"CTe/infCte/exped/enderExped/xBairro", "VILA INDUSTRIAL"},
    {"CTe/infCte/exped/enderExped/cMun", "3509502"},
    {"CTe/infCte/exped/enderExped/xMun", "CAMPINAS"},
    {"CTe/infCte/exped/enderExped/CEP", "13035000"},
    {"CTe/infCte/exped/enderExped/UF", "SP"},
    {"CTe/infCte/exped/enderExped/cPais", "1058"},
    {"CTe/infCte/exped/enderExped/xPais", "BRASIL"},
    {"CTe/infCte/exped/email", "operacao@friosul.example"},
    {"CTe/infCte/receb/CNPJ", "44555666000177"},
    {"CTe/infCte/receb/IE", "77889900"},
    {"CTe/infCte/receb/xNome", "CD CARIOCA DISTRIBUICAO LTDA"},
    {"CTe/infCte/receb/fone", "2125556666"},
    {"CTe/infCte/receb/enderReceb/xLgr", "AVENIDA BRASIL"},
    {"CTe/infCte/receb/enderReceb/nro", "22000"},
    {"CTe/infCte/receb/enderReceb/xCpl", "ARMAZEM 4"},
    {"CTe/infCte/receb/enderReceb/xBairro", "IRAJA"},
    {"CTe/infCte/receb/enderReceb/cMun", "3304557"},
    {"CTe/infCte/receb/enderReceb/xMun", "RIO DE JANEIRO"},
    {"CTe/infCte/receb/enderReceb/CEP", "21530000"},
    {"CTe/infCte/receb/enderReceb/UF", "RJ"},
    {"CTe/infCte/receb/enderReceb/cPais", "1058"},
    {"CTe/infCte/receb/enderReceb/xPais", "BRASIL"},
    {"CTe/infCte/receb/email", "recebimento@cdcarioca.example"},
    {"CTe/infCte/dest/CNPJ", "55666777000188"},
    {"CTe/infCte/dest/IE", "86543210"},
    {"CTe/infCte/dest/xNome", "SUPERMERCADOS GUANABARA LTDA"},
    {"CTe/infCte/dest/fone", "2127778888"},
    {"CTe/infCte/dest/ISUF", "123456789"},
    {"CTe/infCte/dest/enderDest/xLgr", "RUA DO MERCADO"},
    {"CTe/infCte/dest/enderDest/nro", "77"},
    {"CTe/infCte/dest/enderDest/xCpl", "SALA 3"},
    {"CTe/infCte/dest/enderDest/xBairro", "CENTRO"},
    {"CTe/infCte/dest/enderDest/cMun", "3304557"},
    {"CTe/infCte/dest/enderDest/xMun", "RIO DE JANEIRO"},
    {"CTe/infCte/dest/enderDest/CEP", "20010120"},
    {"CTe/infCte/dest/enderDest/UF", "RJ"},
    {"CTe/infCte/dest/enderDest/cPais", "1058"},
    {"CTe/infCte/dest/enderDest/xPais", "BRASIL"},
    {"CTe/infCte/dest/email", "fiscal@guanabara.example"},
    {"CTe/infCte/dest/locEnt/CNPJ", "55666777000269"},
    {"CTe/infCte/dest/locEnt/xNome", "SUPERMERCADOS GUANABARA - LOJA 12"},
    {"CTe/infCte/dest/locEnt/xLgr", "ESTRADA DO GALEAO"},
    {"CTe/infCte/dest/locEnt/nro", "3000"},
    {"CTe/infCte/dest/locEnt/xCpl", "DOCA FRIA"},
    {"CTe/infCte/dest/locEnt/xBairro", "ILHA DO GOVERNADOR"},
    {"CTe/infCte/dest/locEnt/cMun", "3304557"},
    {"CTe/infCte/dest/locEnt/xMun", "RIO DE JANEIRO"},
    {"CTe/infCte/dest/locEnt/UF", "RJ"},
    {"CTe/infCte/vPrest/vTPrest", "3850.75"},
    {"CTe/infCte/vPrest/vRec", "3850.75"},
    {"CTe/infCte/vPrest/Comp[0]/xNome", "FRETE PESO"},
    {"CTe/infCte/vPrest/Comp[0]/vComp", "3200.00"},
    {"CTe/infCte/vPrest/Comp[1]/xNome", "PEDAGIO"},
    {"CTe/infCte/vPrest/Comp[1]/vComp", "650.75"},
    {"CTe/infCte/vPrest/Comp#", "2"},
    {"CTe/infCte/imp/ICMS/ICMS00/CST", "00"},
    {"CTe/infCte/imp/ICMS/ICMS00/vBC", "3850.75"},
    {"CTe/infCte/imp/ICMS/ICMS00/pICMS", "12.00"},
    {"CTe/infCte/imp/ICMS/ICMS00/vICMS", "462.09"},
    {"CTe/infCte/imp/vTotTrib", "693.14"},
    {"CTe/infCte/imp/infAdFisco", "ICMS CALCULADO CONFORME RICMS/SP"},
    {"CTe/infCte/infCTeNorm/infCarga/vCarga", "182450.30"},
    {"CTe/infCte/infCTeNorm/infCarga/proPred", "CARNE BOVINA RESFRIADA"},
    {"CTe/infCte/infCTeNorm/infCarga/xOutCat", "CAIXAS PALETIZADAS"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ[0]/cUnid", "01"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ[0]/tpMed", "PESO BRUTO"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ[0]/qCarga", "12480.5000"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ[1]/cUnid", "03"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ[1]/tpMed", "CAIXAS"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ[1]/qCarga", "520.0000"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ#", "2"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/CNPJ", "66777888000199"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/IE", "110042490114"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/UF", "SP"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/xNome", "EXPRESSO PAULISTA LTDA"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[0]/idDocAntPap[0]/tpDoc", "07"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[0]/idDocAntPap[0]/serie", "U"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[0]/idDocAntPap[0]/subser", "1"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[0]/idDocAntPap[0]/nDoc", "5566"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[0]/idDocAntPap[0]/dEmi", "2013-05-18"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[0]/idDocAntPap#", "1"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[1]/idDocAntEle[0]/chave",
     "35130566777888000199570010000012341000012344"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[1]/idDocAntEle[1]/chave",
     "35130566777888000199570010000012351000012350"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[1]/idDocAntEle#", "2"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt#", "2"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt#", "1"},
    {"CTe/infCte/infCTeNorm/seg[0]/respSeg", "4"},
    {"CTe/infCte/infCTeNorm/seg[0]/xSeg", "SEGURADORA BANDEIRANTE S.A."},
    {"CTe/infCte/infCTeNorm/seg[0]/nApol", "APL-2013-0042"},
    {"CTe/infCte/infCTeNorm/seg[0]/nAver", "AV-000981"},
    {"CTe/infCte/infCTeNorm/seg[0]/vCarga", "182450.30"},
    {"CTe/infCte/infCTeNorm/peri[0]/nONU", "1845"},
    {"CTe/infCte/infCTeNorm/peri[0]/xNomeAE", "DIOXIDO DE CARBONO SOLIDO (GELO SECO)"},
    {"CTe/infCte/infCTeNorm/peri[0]/xClaRisco", "9"},
    {"CTe/infCte/infCTeNorm/peri[0]/grEmb", "III"},
    {"CTe/infCte/infCTeNorm/peri[0]/qTotProd", "40 KG"},
    {"CTe/infCte/infCTeNorm/peri[0]/qVolTipo", "8 CAIXAS"},
    {"CTe/infCte/infCTeNorm/peri[0]/pontoFulgor", "N/A"},
    {"CTe/infCte/infCTeNorm/veicNovos[0]/chassi", "9BM958054CB123456"},
    {"CTe/infCte/infCTeNorm/veicNovos[0]/cCor", "05"},
    {"CTe/infCte/infCTeNorm/veicNovos[0]/xCor", "BRANCA"},
    {"CTe/infCte/infCTeNorm/veicNovos[0]/cMod", "123456"},
    {"CTe/infCte/infCTeNorm/veicNovos[0]/vUnit", "185000.00"},
    {"CTe/infCte/infCTeNorm/veicNovos[0]/vFrete", "1200.00"},
    {"CTe/infCte/infCTeNorm/cobr/fat/nFat", "FAT-4321"},
    {"CTe/infCte/infCTeNorm/cobr/fat/vOrig", "3850.75"},
    {"CTe/infCte/infCTeNorm/cobr/fat/vDesc", "0.75"},
    {"CTe/infCte/infCTeNorm/cobr/fat/vLiq", "3850.00"},
    {"CTe/infCte/infCTeNorm/cobr/dup[0]/nDup", "4321-1"},
    {"CTe/infCte/infCTeNorm/cobr/dup[0]/dVenc", "2013-06-19"},
    {"CTe/infCte/infCTeNorm/cobr/dup[0]/vDup", "1925.00"},
    {"CTe/infCte/infCTeNorm/cobr/dup[1]/nDup", "4321-2"},
    {"CTe/infCte/infCTeNorm/cobr/dup[1]/dVenc", "2013-07-19"},
    {"CTe/infCte/infCTeNorm/cobr/dup[1]/vDup", "1925.00"},
    {"CTe/infCte/infCTeNorm/cobr/dup#", "2"},
    {"CTe/infCte/infCTeNorm/seg#", "1"},
    {"CTe/infCte/infCTeNorm/peri#", "1"},
    {"CTe/infCte/infCTeNorm/veicNovos#", "1"},
    {"CTe/Signature/SignedInfo/CanonicalizationMethod/@Algorithm",
     "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
    {"CTe/Signature/SignedInfo/SignatureMethod/@Algorithm", "http://www.w3.org/2000/09/xmldsig#rsa-sha1"},
    {"CTe/Signature/SignedInfo/Reference/@URI", "#CTe35130511222333000144570010000043211123456789"},
    {"CTe/Signature/SignedInfo/Reference/Transforms/Transform[0]/@Algorithm",
     "http://www.w3.org/2000/09/xmldsig#enveloped-signature"},
    {"CTe/Signature/SignedInfo/Reference/Transforms/Transform[1]/@Algorithm",
     "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
    {"CTe/Signature/SignedInfo/Reference/Transforms/Transform#", "2"},
    {"CTe/Signature/SignedInfo/Reference/DigestMethod/@Algorithm", "http://www.w3.org/2000/09/xmldsig#sha1"},
    {"CTe/Signature/SignedInfo/Reference/DigestValue", "q1w2e3r4t5y6u7i8o9p0AaBbCcD="},
    {"CTe/Signature/SignatureValue/#text", "bm90IGEgcmVhbCBzaWduYXR1cmUsIGN0ZSBmaXh0dXJl"},
    {"CTe/Signature/KeyInfo/X509Data/X509Certificate", "MIIDctefixtureCERTIFICATEtransportadora=="},
    {"protCTe/infProt/@Id", "CTe135130001234567"},
    {"protCTe/infProt/tpAmb", "1"},
    {"protCTe/infProt/verAplic", "SP-CTE-20130415"},
    {"protCTe/infProt/chCTe", "35130511222333000144570010000043211123456789"},
    {"protCTe/infProt/dhRecbto", "2013-05-20T08:16:02"},
    {"protCTe/infProt/nProt", "135130001234567"},
    {"protCTe/infProt/digVal", "q1w2e3r4t5y6u7i8o9p0AaBbCcD="},
    {"protCTe/infProt/cStat", "100"},
    {"protCTe/infProt/xMotivo", "Autorizado o uso do CT-e"},
    {"protCTe/Signature/@Id", "SigProt"},
    {"protCTe/Signature/SignedInfo/@Id", "SIProt"},
    {"protCTe/Signature/SignedInfo/CanonicalizationMethod/@Algorithm",
     "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
    {"protCTe/Signature/SignedInfo/SignatureMethod/@Algorithm", "http://www.w3.org/2000/09/xmldsig#rsa-sha1"},
    {"protCTe/Signature/SignedInfo/Reference/@Id", "RefProt"},
    {"protCTe/Signature/SignedInfo/Reference/@URI", "#CTe135130001234567"},
    {"protCTe/Signature/SignedInfo/Reference/@Type", "http://www.w3.org/2000/09/xmldsig#Object"},
    {"protCTe/Signature/SignedInfo/Reference/Transforms/Transform[0]/@Algorithm",
     "http://www.w3.org/TR/1999/REC-xpath-19991116"},
    {"protCTe/Signature/SignedInfo/Reference/Transforms/Transform[0]/XPath[0]",
     "not(ancestor-or-self::ds:Signature)"},
    {"protCTe/Signature/SignedInfo/Reference/Transforms/Transform[0]/XPath[1]", "self::text()"},
    {"protCTe/Signature/SignedInfo/Reference/Transforms/Transform[0]/XPath#", "2"},
    {"protCTe/Signature/SignedInfo/Reference/Transforms/Transform#", "1"},
    {"protCTe/Signature/SignedInfo/Reference/DigestMethod/@Algorithm",
     "http://www.w3.org/2000/09/xmldsig#sha1"},
    {"protCTe/Signature/SignedInfo/Reference/DigestValue", "cHJvdG9jb2wgZGlnZXN0IGN0ZQ=="},
    {"protCTe/Signature/SignatureValue/@Id", "SVProt"},
    {"protCTe/Signature/SignatureValue/#text", "cHJvdG9jb2wgc2lnbmF0dXJlIGN0ZSBmaXh0dXJl"},
    {"protCTe/Signature/KeyInfo/@Id", "KIProt"},
    {"protCTe/Signature/KeyInfo/X509Data/X509Certificate", "MIIDsefazCERTIFICATEcte=="},
};

// What the normal fixture holds in this layout alone: the version texts, the documents below rem
// and the container. infNF[0] fills the whole type, locRet included except for its CPF; infNF[1]
// leaves out nRoma, nPed, nPeso, PIN and locRet, which are therefore expected to read empty.
const Expected normalOnly104 = {
    {"@versao", "1.04"},
    {"CTe/infCte/@versao", "1.04"},
    {"CTe/infCte/rem/infNF[0]/nRoma", "R-0588"},
    {"CTe/infCte/rem/infNF[0]/nPed", "PC-2013-0588"},
    {"CTe/infCte/rem/infNF[0]/mod", "01"},
    {"CTe/infCte/rem/infNF[0]/serie", "2"},
    {"CTe/infCte/rem/infNF[0]/nDoc", "77001"},
    {"CTe/infCte/rem/infNF[0]/dEmi", "2013-05-19"},
    {"CTe/infCte/rem/infNF[0]/vBC", "90000.00"},
    {"CTe/infCte/rem/infNF[0]/vICMS", "10800.00"},
    {"CTe/infCte/rem/infNF[0]/vBCST", "0.00"},
    {"CTe/infCte/rem/infNF[0]/vST", "0.00"},
    {"CTe/infCte/rem/infNF[0]/vProd", "91225.15"},
    {"CTe/infCte/rem/infNF[0]/vNF", "91225.15"},
    {"CTe/infCte/rem/infNF[0]/nCFOP", "6101"},
    {"CTe/infCte/rem/infNF[0]/nPeso", "6240.250"},
    {"CTe/infCte/rem/infNF[0]/PIN", "123456789"},
    {"CTe/infCte/rem/infNF[0]/locRet/CNPJ", "98765432000200"},
    {"CTe/infCte/rem/infNF[0]/locRet/xNome", "NOVRA ALIMENTOS S.A. - ENTREPOSTO"},
    {"CTe/infCte/rem/infNF[0]/locRet/xLgr", "RUA DO ENTREPOSTO"},
    {"CTe/infCte/rem/infNF[0]/locRet/nro", "40"},
    {"CTe/infCte/rem/infNF[0]/locRet/xCpl", "CAMARA 3"},
    {"CTe/infCte/rem/infNF[0]/locRet/xBairro", "CEASA"},
    {"CTe/infCte/rem/infNF[0]/locRet/cMun", "3509502"},
    {"CTe/infCte/rem/infNF[0]/locRet/xMun", "CAMPINAS"},
    {"CTe/infCte/rem/infNF[0]/locRet/UF", "SP"},
    {"CTe/infCte/rem/infNF[1]/mod", "04"},
    {"CTe/infCte/rem/infNF[1]/serie", "1"},
    {"CTe/infCte/rem/infNF[1]/nDoc", "77002"},
    {"CTe/infCte/rem/infNF[1]/dEmi", "2013-05-20"},
    {"CTe/infCte/rem/infNF[1]/vBC", "0.00"},
    {"CTe/infCte/rem/infNF[1]/vICMS", "0.00"},
    {"CTe/infCte/rem/infNF[1]/vBCST", "0.00"},
    {"CTe/infCte/rem/infNF[1]/vST", "0.00"},
    {"CTe/infCte/rem/infNF[1]/vProd", "91225.15"},
    {"CTe/infCte/rem/infNF[1]/vNF", "91225.15"},
    {"CTe/infCte/rem/infNF[1]/nCFOP", "6101"},
    {"CTe/infCte/rem/infNFe[0]/chave", "35130598765432000110550010000123451000123453"},
    {"CTe/infCte/rem/infNFe[0]/PIN", "987654321"},
    {"CTe/infCte/rem/infOutros[0]/tpDoc", "99"},
    {"CTe/infCte/rem/infOutros[0]/descOutros", "DECLARACAO DE CARGA"},
    {"CTe/infCte/rem/infOutros[0]/nDoc", "D-15"},
    {"CTe/infCte/rem/infOutros[0]/dEmi", "2013-05-19"},
    {"CTe/infCte/rem/infOutros[0]/vDocFisc", "1500.00"},
    {"CTe/infCte/rem/infNF#", "2"},
    {"CTe/infCte/rem/infNFe#", "1"},
    {"CTe/infCte/rem/infOutros#", "1"},
    {"CTe/infCte/infCTeNorm/contQt[0]/nCont", "MSKU1234567"},
    {"CTe/infCte/infCTeNorm/contQt[0]/lacContQt[0]/nLacre", "LCQ-01"},
    {"CTe/infCte/infCTeNorm/contQt[0]/lacContQt[1]/nLacre", "LCQ-02"},
    {"CTe/infCte/infCTeNorm/contQt[0]/dPrev", "2013-05-21"},
    {"CTe/infCte/infCTeNorm/contQt[0]/lacContQt#", "2"},
    {"CTe/infCte/infCTeNorm/infModal/@versaoModal", "1.04"},
    {"CTe/infCte/infCTeNorm/contQt#", "1"},
    {"protCTe/@versao", "1.04"},
};

// The same two invoices as in layout 1.04, now below infDoc, with the delivery date and the units
// added. The address that is locRet there appears here as locColeta. The pallet in infUnidCarga[0]
// directly below infNF[0] has no seal entry, so its lacUnidCarga# is expected to be "0".
const Expected normalOnly200 = {
    {"@versao", "2.00"},
    {"CTe/infCte/@versao", "2.00"},
    {"CTe/infCte/rem/locColeta/CNPJ", "98765432000200"},
    {"CTe/infCte/rem/locColeta/xNome", "NOVRA ALIMENTOS S.A. - ENTREPOSTO"},
    {"CTe/infCte/rem/locColeta/xLgr", "RUA DO ENTREPOSTO"},
    {"CTe/infCte/rem/locColeta/nro", "40"},
    {"CTe/infCte/rem/locColeta/xCpl", "CAMARA 3"},
    {"CTe/infCte/rem/locColeta/xBairro", "CEASA"},
    {"CTe/infCte/rem/locColeta/cMun", "3509502"},
    {"CTe/infCte/rem/locColeta/xMun", "CAMPINAS"},
    {"CTe/infCte/rem/locColeta/UF", "SP"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/nRoma", "R-0588"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/nPed", "PC-2013-0588"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/mod", "01"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/serie", "2"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/nDoc", "77001"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/dEmi", "2013-05-19"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/vBC", "90000.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/vICMS", "10800.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/vBCST", "0.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/vST", "0.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/vProd", "91225.15"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/vNF", "91225.15"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/nCFOP", "6101"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/nPeso", "6240.250"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/PIN", "123456789"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/dPrev", "2013-05-21"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/tpUnidTransp", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/idUnidTransp", "ABC1234"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/lacUnidTransp[0]/nLacre", "LT-0001"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/lacUnidTransp[1]/nLacre", "LT-0002"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/infUnidCarga[0]/tpUnidCarga", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/infUnidCarga[0]/idUnidCarga", "CONT-REEFER-01"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/infUnidCarga[0]/lacUnidCarga[0]/nLacre",
     "LC-0001"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/infUnidCarga[0]/qtdRat", "50.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/infUnidCarga[0]/lacUnidCarga#", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/qtdRat", "60.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/lacUnidTransp#", "2"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp[0]/infUnidCarga#", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidCarga[0]/tpUnidCarga", "2"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidCarga[0]/idUnidCarga", "PALETE-17"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidCarga[0]/qtdRat", "10.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidTransp#", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[0]/infUnidCarga#", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/mod", "04"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/serie", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/nDoc", "77002"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/dEmi", "2013-05-20"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/vBC", "0.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/vICMS", "0.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/vBCST", "0.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/vST", "0.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/vProd", "91225.15"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/vNF", "91225.15"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF[1]/nCFOP", "6101"},
    {"CTe/infCte/infCTeNorm/infDoc/infNF#", "2"},
    {"CTe/infCte/infCTeNorm/infModal/@versaoModal", "2.00"},
    {"CTe/infCte/autXML/CNPJ", "98765432000110"},
    {"protCTe/@versao", "2.00"},
};

// cte104_substituto.xml and cte200_substituto.xml alike
const Expected substitutoBoth = {
    {"CTe/infCte/@Id", "CTe50130677888999000155570020000009875000098761"},
    {"CTe/infCte/ide/cUF", "50"},
    {"CTe/infCte/ide/cCT", "00009876"},
    {"CTe/infCte/ide/CFOP", "5353"},
    {"CTe/infCte/ide/natOp", "TRANSPORTE DE BOVINOS PARA ABATE"},
    {"CTe/infCte/ide/forPag", "0"},
    {"CTe/infCte/ide/mod", "57"},
    {"CTe/infCte/ide/serie", "2"},
    {"CTe/infCte/ide/nCT", "987"},
    {"CTe/infCte/ide/dhEmi", "2013-06-03T17:40:00"},
    {"CTe/infCte/ide/tpImp", "1"},
    {"CTe/infCte/ide/tpEmis", "5"},
    {"CTe/infCte/ide/cDV", "1"},
    {"CTe/infCte/ide/tpAmb", "1"},
    {"CTe/infCte/ide/tpCTe", "3"},
    {"CTe/infCte/ide/procEmi", "0"},
    {"CTe/infCte/ide/verProc", "BOIADEIRO 1.2"},
    {"CTe/infCte/ide/cMunEnv", "5002704"},
    {"CTe/infCte/ide/xMunEnv", "CAMPO GRANDE"},
    {"CTe/infCte/ide/UFEnv", "MS"},
    {"CTe/infCte/ide/modal", "01"},
    {"CTe/infCte/ide/tpServ", "0"},
    {"CTe/infCte/ide/cMunIni", "5003702"},
    {"CTe/infCte/ide/xMunIni", "DOURADOS"},
    {"CTe/infCte/ide/UFIni", "MS"},
    {"CTe/infCte/ide/cMunFim", "5002704"},
    {"CTe/infCte/ide/xMunFim", "CAMPO GRANDE"},
    {"CTe/infCte/ide/UFFim", "MS"},
    {"CTe/infCte/ide/retira", "1"},
    {"CTe/infCte/ide/toma4/toma", "4"},
    {"CTe/infCte/ide/toma4/CNPJ", "12312312000112"},
    {"CTe/infCte/ide/toma4/IE", "283344556"},
    {"CTe/infCte/ide/toma4/xNome", "LEILOES PANTANAL LTDA"},
    {"CTe/infCte/ide/toma4/xFant", "PANTANAL LEILOES"},
    {"CTe/infCte/ide/toma4/fone", "6733215566"},
    {"CTe/infCte/ide/toma4/enderToma/xLgr", "RUA DO LEILAO"},
    {"CTe/infCte/ide/toma4/enderToma/nro", "10"},
    {"CTe/infCte/ide/toma4/enderToma/xCpl", "RECINTO 1"},
    {"CTe/infCte/ide/toma4/enderToma/xBairro", "PARQUE DE EXPOSICOES"},
    {"CTe/infCte/ide/toma4/enderToma/cMun", "5002704"},
    {"CTe/infCte/ide/toma4/enderToma/xMun", "CAMPO GRANDE"},
    {"CTe/infCte/ide/toma4/enderToma/CEP", "79002000"},
    {"CTe/infCte/ide/toma4/enderToma/UF", "MS"},
    {"CTe/infCte/ide/toma4/enderToma/cPais", "1058"},
    {"CTe/infCte/ide/toma4/enderToma/xPais", "BRASIL"},
    {"CTe/infCte/ide/toma4/email", "financeiro@pantanal.example"},
    {"CTe/infCte/ide/dhCont", "2013-06-03T17:30:00"},
    {"CTe/infCte/ide/xJust", "SEM COMUNICACAO COM A SEFAZ NA FAZENDA"},
    {"CTe/infCte/compl/Entrega/noPeriodo/tpPer", "4"},
    {"CTe/infCte/compl/Entrega/noPeriodo/dIni", "2013-06-04"},
    {"CTe/infCte/compl/Entrega/noPeriodo/dFim", "2013-06-05"},
    {"CTe/infCte/compl/Entrega/noInter/tpHor", "4"},
    {"CTe/infCte/compl/Entrega/noInter/hIni", "05:00:00"},
    {"CTe/infCte/compl/Entrega/noInter/hFim", "09:00:00"},
    {"CTe/infCte/emit/CNPJ", "77888999000155"},
    {"CTe/infCte/emit/IE", "283112233"},
    {"CTe/infCte/emit/xNome", "TRANSPORTADORA BOIADEIRA MS LTDA"},
    {"CTe/infCte/emit/enderEmit/xLgr", "AVENIDA DOS BOIADEIROS"},
    {"CTe/infCte/emit/enderEmit/nro", "900"},
    {"CTe/infCte/emit/enderEmit/xBairro", "VILA ALBA"},
    {"CTe/infCte/emit/enderEmit/cMun", "5002704"},
    {"CTe/infCte/emit/enderEmit/xMun", "CAMPO GRANDE"},
    {"CTe/infCte/emit/enderEmit/UF", "MS"},
    {"CTe/infCte/rem/CPF", "12345678909"},
    {"CTe/infCte/rem/IE", "283456789"},
    {"CTe/infCte/rem/xNome", "JOAO DA SILVA - FAZENDA BOA VISTA"},
    {"CTe/infCte/rem/fone", "6734561234"},
    {"CTe/infCte/rem/enderReme/xLgr", "RODOVIA MS 156"},
    {"CTe/infCte/rem/enderReme/nro", "KM 40"},
    {"CTe/infCte/rem/enderReme/xBairro", "ZONA RURAL"},
    {"CTe/infCte/rem/enderReme/cMun", "5003702"},
    {"CTe/infCte/rem/enderReme/xMun", "DOURADOS"},
    {"CTe/infCte/rem/enderReme/UF", "MS"},
    {"CTe/infCte/exped/CPF", "98765432100"},
    {"CTe/infCte/exped/xNome", "PEDRO ALVES - RETIRO SAO JOSE"},
    {"CTe/infCte/exped/enderExped/xLgr", "ESTRADA VICINAL 12"},
    {"CTe/infCte/exped/enderExped/nro", "S/N"},
    {"CTe/infCte/exped/enderExped/xBairro", "ZONA RURAL"},
    {"CTe/infCte/exped/enderExped/cMun", "5003702"},
    {"CTe/infCte/exped/enderExped/xMun", "DOURADOS"},
    {"CTe/infCte/exped/enderExped/UF", "MS"},
    {"CTe/infCte/dest/CNPJ", "98765432000390"},
    {"CTe/infCte/dest/IE", "283999888"},
    {"CTe/infCte/dest/xNome", "NOVRA ALIMENTOS S.A. - UNIDADE CAMPO GRANDE"},
    {"CTe/infCte/dest/enderDest/xLgr", "RODOVIA BR 163"},
    {"CTe/infCte/dest/enderDest/nro", "KM 470"},
    {"CTe/infCte/dest/enderDest/xBairro", "DISTRITO INDUSTRIAL"},
    {"CTe/infCte/dest/enderDest/cMun", "5002704"},
    {"CTe/infCte/dest/enderDest/xMun", "CAMPO GRANDE"},
    {"CTe/infCte/dest/enderDest/UF", "MS"},
    {"CTe/infCte/vPrest/vTPrest", "2700.00"},
    {"CTe/infCte/vPrest/vRec", "2700.00"},
    {"CTe/infCte/vPrest/Comp[0]/xNome", "FRETE POR CABECA"},
    {"CTe/infCte/vPrest/Comp[0]/vComp", "2700.00"},
    {"CTe/infCte/vPrest/Comp#", "1"},
    {"CTe/infCte/imp/ICMS/ICMS20/CST", "20"},
    {"CTe/infCte/imp/ICMS/ICMS20/pRedBC", "41.67"},
    {"CTe/infCte/imp/ICMS/ICMS20/vBC", "1574.91"},
    {"CTe/infCte/imp/ICMS/ICMS20/pICMS", "17.00"},
    {"CTe/infCte/imp/ICMS/ICMS20/vICMS", "267.73"},
    {"CTe/infCte/infCTeNorm/infCarga/vCarga", "43200.00"},
    {"CTe/infCte/infCTeNorm/infCarga/proPred", "BOVINOS PARA ABATE"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ[0]/cUnid", "03"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ[0]/tpMed", "CABECAS"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ[0]/qCarga", "18.0000"},
    {"CTe/infCte/infCTeNorm/infCarga/infQ#", "1"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/CNPJ", "22333444000155"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/IE", "283000111"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/UF", "MS"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/xNome", "FRETES DOURADOS LTDA"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[0]/idDocAntEle[0]/chave",
     "50130622333444000155570010000004441000004449"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt[0]/idDocAntEle#", "1"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[0]/idDocAnt#", "1"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[1]/CPF", "45678912300"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[1]/IE", "ISENTO"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[1]/UF", "MS"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[1]/xNome", "CARLOS LIMA - CAMINHONEIRO"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[1]/idDocAnt[0]/idDocAntPap[0]/tpDoc", "00"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[1]/idDocAnt[0]/idDocAntPap[0]/serie", "A"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[1]/idDocAnt[0]/idDocAntPap[0]/nDoc", "312"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[1]/idDocAnt[0]/idDocAntPap[0]/dEmi", "2013-06-02"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[1]/idDocAnt[0]/idDocAntPap#", "1"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[1]/idDocAnt#", "1"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[2]/CNPJ", "33222111000144"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[2]/UF", "MT"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[2]/xNome", "RODOBOI MT LTDA"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[2]/idDocAnt[0]/idDocAntEle[0]/chave",
     "51130633222111000144570010000077701000077707"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[2]/idDocAnt[0]/idDocAntEle#", "1"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt[2]/idDocAnt#", "1"},
    {"CTe/infCte/infCTeNorm/docAnt/emiDocAnt#", "3"},
    {"CTe/infCte/infCTeNorm/infCteSub/chCte", "50130677888999000155570020000009751000009756"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/CNPJ", "12345678000195"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/mod", "04"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/serie", "1"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/subserie", "0"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/nro", "118"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/valor", "2700.00"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/dEmi", "2013-06-03"},
    {"protCTe/infProt/tpAmb", "1"},
    {"protCTe/infProt/verAplic", "SVRS201306"},
    {"protCTe/infProt/chCTe", "50130677888999000155570020000009875000098761"},
    {"protCTe/infProt/dhRecbto", "2013-06-03T19:02:11"},
    {"protCTe/infProt/nProt", "150130000333222"},
    {"protCTe/infProt/digVal", "c3Vic3RpdHV0byBkaWdlc3Q="},
    {"protCTe/infProt/cStat", "100"},
    {"protCTe/infProt/xMotivo", "Autorizado o uso do CT-e"},
};

// The second NF-e has no PIN and its entry is left out on purpose: the table then demands an empty
// text, which would fail if the PIN of the first were returned for it.
const Expected substitutoOnly104 = {
    {"@versao", "1.04"},
    {"CTe/infCte/@versao", "1.04"},
    {"CTe/infCte/rem/infNFe[0]/chave", "50130612345678909000155040000001181000001185"},
    {"CTe/infCte/rem/infNFe[0]/PIN", "55443322"},
    {"CTe/infCte/rem/infNFe[1]/chave", "50130612345678909000155040000001191000001190"},
    {"CTe/infCte/rem/infNFe#", "2"},
    {"protCTe/@versao", "1.04"},
};

// Complements the normal fixture where it has the other alternative: locColeta and autXML are
// given by CPF here and by CNPJ there. The transport unit has neither seals nor load units inside,
// so both of its counts are expected to be "0", while the load unit next to it has one seal.
const Expected substitutoOnly200 = {
    {"@versao", "2.00"},
    {"CTe/infCte/@versao", "2.00"},
    {"CTe/infCte/rem/locColeta/CPF", "12345678909"},
    {"CTe/infCte/rem/locColeta/xNome", "FAZENDA BOA VISTA - RETIRO 2"},
    {"CTe/infCte/rem/locColeta/xLgr", "ESTRADA VICINAL 12"},
    {"CTe/infCte/rem/locColeta/nro", "S/N"},
    {"CTe/infCte/rem/locColeta/xBairro", "ZONA RURAL"},
    {"CTe/infCte/rem/locColeta/cMun", "5003702"},
    {"CTe/infCte/rem/locColeta/xMun", "DOURADOS"},
    {"CTe/infCte/rem/locColeta/UF", "MS"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/chave", "50130612345678909000155040000001181000001185"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/PIN", "55443322"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/dPrev", "2013-06-04"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/infUnidTransp[0]/tpUnidTransp", "2"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/infUnidTransp[0]/idUnidTransp", "BOI4321"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/infUnidTransp[0]/qtdRat", "18.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/infUnidCarga[0]/tpUnidCarga", "4"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/infUnidCarga[0]/idUnidCarga", "GAIOLA-2"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/infUnidCarga[0]/lacUnidCarga[0]/nLacre", "GTA-7781"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/infUnidCarga[0]/lacUnidCarga#", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/infUnidTransp#", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[0]/infUnidCarga#", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe[1]/chave", "50130612345678909000155040000001191000001190"},
    {"CTe/infCte/infCTeNorm/infDoc/infNFe#", "2"},
    {"CTe/infCte/autXML/CPF", "12345678909"},
    {"protCTe/@versao", "2.00"},
};

// cte104_complemento.xml and cte200_complemento.xml alike
const Expected complementoBoth = {
    {"CTe/infCte/@Id", "CTe35130611222333000144570010000044021000044027"},
    {"CTe/infCte/ide/cUF", "35"},
    {"CTe/infCte/ide/cCT", "00044020"},
    {"CTe/infCte/ide/CFOP", "6353"},
    {"CTe/infCte/ide/natOp", "COMPLEMENTO DE FRETE - ESTADIA"},
    {"CTe/infCte/ide/forPag", "1"},
    {"CTe/infCte/ide/mod", "57"},
    {"CTe/infCte/ide/serie", "1"},
    {"CTe/infCte/ide/nCT", "4402"},
    {"CTe/infCte/ide/dhEmi", "2013-06-10T11:05:00"},
    {"CTe/infCte/ide/tpImp", "1"},
    {"CTe/infCte/ide/tpEmis", "1"},
    {"CTe/infCte/ide/cDV", "7"},
    {"CTe/infCte/ide/tpAmb", "1"},
    {"CTe/infCte/ide/tpCTe", "1"},
    {"CTe/infCte/ide/procEmi", "0"},
    {"CTe/infCte/ide/verProc", "TRANSFRIO 3.1"},
    {"CTe/infCte/ide/cMunEnv", "3509502"},
    {"CTe/infCte/ide/xMunEnv", "CAMPINAS"},
    {"CTe/infCte/ide/UFEnv", "SP"},
    {"CTe/infCte/ide/modal", "01"},
    {"CTe/infCte/ide/tpServ", "0"},
    {"CTe/infCte/ide/cMunIni", "3509502"},
    {"CTe/infCte/ide/xMunIni", "CAMPINAS"},
    {"CTe/infCte/ide/UFIni", "SP"},
    {"CTe/infCte/ide/cMunFim", "3106200"},
    {"CTe/infCte/ide/xMunFim", "BELO HORIZONTE"},
    {"CTe/infCte/ide/UFFim", "MG"},
    {"CTe/infCte/ide/retira", "1"},
    {"CTe/infCte/ide/toma03/toma", "3"},
    {"CTe/infCte/compl/Entrega/semData/tpPer", "0"},
    {"CTe/infCte/compl/Entrega/semHora/tpHor", "0"},
    {"CTe/infCte/emit/CNPJ", "11222333000144"},
    {"CTe/infCte/emit/IE", "244556677119"},
    {"CTe/infCte/emit/xNome", "TRANSFRIO LOGISTICA LTDA"},
    {"CTe/infCte/emit/enderEmit/xLgr", "RODOVIA ANHANGUERA"},
    {"CTe/infCte/emit/enderEmit/nro", "KM 98"},
    {"CTe/infCte/emit/enderEmit/xBairro", "JARDIM DO TREVO"},
    {"CTe/infCte/emit/enderEmit/cMun", "3509502"},
    {"CTe/infCte/emit/enderEmit/xMun", "CAMPINAS"},
    {"CTe/infCte/emit/enderEmit/UF", "SP"},
    {"CTe/infCte/receb/CPF", "32165498700"},
    {"CTe/infCte/receb/xNome", "ANA PEREIRA"},
    {"CTe/infCte/receb/enderReceb/xLgr", "RUA DOS TIMBIRAS"},
    {"CTe/infCte/receb/enderReceb/nro", "150"},
    {"CTe/infCte/receb/enderReceb/xBairro", "FUNCIONARIOS"},
    {"CTe/infCte/receb/enderReceb/cMun", "3106200"},
    {"CTe/infCte/receb/enderReceb/xMun", "BELO HORIZONTE"},
    {"CTe/infCte/receb/enderReceb/UF", "MG"},
    {"CTe/infCte/dest/CPF", "74185296300"},
    {"CTe/infCte/dest/xNome", "ROBERTO COSTA - ACOUGUE DO BETO"},
    {"CTe/infCte/dest/enderDest/xLgr", "RUA DA BAHIA"},
    {"CTe/infCte/dest/enderDest/nro", "1200"},
    {"CTe/infCte/dest/enderDest/xBairro", "CENTRO"},
    {"CTe/infCte/dest/enderDest/cMun", "3106200"},
    {"CTe/infCte/dest/enderDest/xMun", "BELO HORIZONTE"},
    {"CTe/infCte/dest/enderDest/UF", "MG"},
    {"CTe/infCte/dest/locEnt/CPF", "74185296300"},
    {"CTe/infCte/dest/locEnt/xNome", "ACOUGUE DO BETO - FILIAL"},
    {"CTe/infCte/dest/locEnt/xLgr", "AVENIDA AFONSO PENA"},
    {"CTe/infCte/dest/locEnt/nro", "3000"},
    {"CTe/infCte/dest/locEnt/xBairro", "CRUZEIRO"},
    {"CTe/infCte/dest/locEnt/cMun", "3106200"},
    {"CTe/infCte/dest/locEnt/xMun", "BELO HORIZONTE"},
    {"CTe/infCte/dest/locEnt/UF", "MG"},
    {"CTe/infCte/vPrest/vTPrest", "180.00"},
    {"CTe/infCte/vPrest/vRec", "180.00"},
    {"CTe/infCte/vPrest/Comp[0]/xNome", "ESTADIA"},
    {"CTe/infCte/vPrest/Comp[0]/vComp", "180.00"},
    {"CTe/infCte/vPrest/Comp#", "1"},
    {"CTe/infCte/imp/ICMS/ICMS90/CST", "90"},
    {"CTe/infCte/imp/ICMS/ICMS90/pRedBC", "20.00"},
    {"CTe/infCte/imp/ICMS/ICMS90/vBC", "144.00"},
    {"CTe/infCte/imp/ICMS/ICMS90/pICMS", "12.00"},
    {"CTe/infCte/imp/ICMS/ICMS90/vICMS", "17.28"},
    {"CTe/infCte/imp/ICMS/ICMS90/vCred", "5.18"},
    {"CTe/infCte/infCteComp/chave", "35130511222333000144570010000043211123456789"},
    {"protCTe/infProt/tpAmb", "1"},
    {"protCTe/infProt/verAplic", "SP-CTE-20130415"},
    {"protCTe/infProt/chCTe", "35130611222333000144570010000044021000044027"},
    {"protCTe/infProt/dhRecbto", "2013-06-10T11:05:40"},
    {"protCTe/infProt/nProt", "135130001299001"},
    {"protCTe/infProt/digVal", "Y29tcGxlbWVudG8gZGlnZXN0"},
    {"protCTe/infProt/cStat", "100"},
    {"protCTe/infProt/xMotivo", "Autorizado o uso do CT-e"},
};

const Expected complementoOnly104 = {
    {"@versao", "1.04"},
    {"CTe/infCte/@versao", "1.04"},
    {"CTe/infCte/infCteComp/vPresComp/vTPrest", "180.00"},
    {"CTe/infCte/infCteComp/vPresComp/compComp[0]/xNome", "ESTADIA"},
    {"CTe/infCte/infCteComp/vPresComp/compComp[0]/vComp", "150.00"},
    {"CTe/infCte/infCteComp/vPresComp/compComp[1]/xNome", "DESCARGA"},
    {"CTe/infCte/infCteComp/vPresComp/compComp[1]/vComp", "30.00"},
    {"CTe/infCte/infCteComp/vPresComp/compComp#", "2"},
    {"CTe/infCte/infCteComp/impComp/ICMSComp/ICMS00/CST", "00"},
    {"CTe/infCte/infCteComp/impComp/ICMSComp/ICMS00/vBC", "180.00"},
    {"CTe/infCte/infCteComp/impComp/ICMSComp/ICMS00/pICMS", "12.00"},
    {"CTe/infCte/infCteComp/impComp/ICMSComp/ICMS00/vICMS", "21.60"},
    {"CTe/infCte/infCteComp/impComp/vTotTrib", "32.40"},
    {"CTe/infCte/infCteComp/impComp/infAdFisco", "COMPLEMENTO DO CT-E 4321"},
    {"protCTe/@versao", "1.04"},
};

// Nothing beyond the version texts: the key below infCteComp is the same in both layouts and
// stands in the common table.
const Expected complementoOnly200 = {
    {"@versao", "2.00"},
    {"CTe/infCte/@versao", "2.00"},
    {"protCTe/@versao", "2.00"},
};

// cte104_anulacao.xml and cte200_anulacao.xml alike
const Expected anulacaoBoth = {
    {"CTe/infCte/@Id", "CTe35130711222333000144570010000045101000045104"},
    {"CTe/infCte/ide/cUF", "35"},
    {"CTe/infCte/ide/cCT", "00045100"},
    {"CTe/infCte/ide/CFOP", "6932"},
    {"CTe/infCte/ide/natOp", "ANULACAO DE VALORES"},
    {"CTe/infCte/ide/forPag", "2"},
    {"CTe/infCte/ide/mod", "57"},
    {"CTe/infCte/ide/serie", "1"},
    {"CTe/infCte/ide/nCT", "4510"},
    {"CTe/infCte/ide/dhEmi", "2013-07-02T09:00:00"},
    {"CTe/infCte/ide/tpImp", "1"},
    {"CTe/infCte/ide/tpEmis", "1"},
    {"CTe/infCte/ide/cDV", "4"},
    {"CTe/infCte/ide/tpAmb", "1"},
    {"CTe/infCte/ide/tpCTe", "2"},
    {"CTe/infCte/ide/procEmi", "0"},
    {"CTe/infCte/ide/verProc", "TRANSFRIO 3.1"},
    {"CTe/infCte/ide/cMunEnv", "3509502"},
    {"CTe/infCte/ide/xMunEnv", "CAMPINAS"},
    {"CTe/infCte/ide/UFEnv", "SP"},
    {"CTe/infCte/ide/modal", "01"},
    {"CTe/infCte/ide/tpServ", "0"},
    {"CTe/infCte/ide/cMunIni", "3509502"},
    {"CTe/infCte/ide/xMunIni", "CAMPINAS"},
    {"CTe/infCte/ide/UFIni", "SP"},
    {"CTe/infCte/ide/cMunFim", "3304557"},
    {"CTe/infCte/ide/xMunFim", "RIO DE JANEIRO"},
    {"CTe/infCte/ide/UFFim", "RJ"},
    {"CTe/infCte/ide/retira", "1"},
    {"CTe/infCte/ide/toma03/toma", "0"},
    {"CTe/infCte/emit/CNPJ", "11222333000144"},
    {"CTe/infCte/emit/IE", "244556677119"},
    {"CTe/infCte/emit/xNome", "TRANSFRIO LOGISTICA LTDA"},
    {"CTe/infCte/emit/enderEmit/xLgr", "RODOVIA ANHANGUERA"},
    {"CTe/infCte/emit/enderEmit/nro", "KM 98"},
    {"CTe/infCte/emit/enderEmit/xBairro", "JARDIM DO TREVO"},
    {"CTe/infCte/emit/enderEmit/cMun", "3509502"},
    {"CTe/infCte/emit/enderEmit/xMun", "CAMPINAS"},
    {"CTe/infCte/emit/enderEmit/UF", "SP"},
    {"CTe/infCte/vPrest/vTPrest", "3850.75"},
    {"CTe/infCte/vPrest/vRec", "0.00"},
    {"CTe/infCte/imp/ICMS/ICMS45/CST", "41"},
    {"CTe/infCte/infCteAnu/chCte", "35130511222333000144570010000043211123456789"},
    {"CTe/infCte/infCteAnu/dEmi", "2013-07-01"},
    {"protCTe/infProt/tpAmb", "1"},
    {"protCTe/infProt/verAplic", "SP-CTE-20130415"},
    {"protCTe/infProt/chCTe", "35130711222333000144570010000045101000045104"},
    {"protCTe/infProt/dhRecbto", "2013-07-02T09:00:31"},
    {"protCTe/infProt/nProt", "135130001355555"},
    {"protCTe/infProt/cStat", "100"},
    {"protCTe/infProt/xMotivo", "Autorizado o uso do CT-e"},
};

// The annulment has the same content in both layouts, so what remains is the version, which is
// read at three places: the root, infCte and protCTe.
const Expected anulacaoOnly104 = {
    {"@versao", "1.04"},
    {"CTe/infCte/@versao", "1.04"},
    {"protCTe/@versao", "1.04"},
};

const Expected anulacaoOnly200 = {
    {"@versao", "2.00"},
    {"CTe/infCte/@versao", "2.00"},
    {"protCTe/@versao", "2.00"},
};

// cte104_substituto_refnfe.xml and cte200_substituto_refnfe.xml alike
const Expected substitutoRefnfeBoth = {
    {"CTe/infCte/@Id", "CTe41130688777666000122570030000005551000005553"},
    {"CTe/infCte/ide/cUF", "41"},
    {"CTe/infCte/ide/cCT", "00005550"},
    {"CTe/infCte/ide/CFOP", "6352"},
    {"CTe/infCte/ide/natOp", "TRANSPORTE DE COUROS"},
    {"CTe/infCte/ide/mod", "57"},
    {"CTe/infCte/ide/serie", "3"},
    {"CTe/infCte/ide/nCT", "555"},
    {"CTe/infCte/ide/dhEmi", "2013-06-20T14:00:00"},
    {"CTe/infCte/ide/tpCTe", "3"},
    {"CTe/infCte/ide/modal", "01"},
    {"CTe/infCte/ide/tpServ", "0"},
    {"CTe/infCte/ide/cMunIni", "4106902"},
    {"CTe/infCte/ide/UFIni", "PR"},
    {"CTe/infCte/ide/cMunFim", "3509502"},
    {"CTe/infCte/ide/UFFim", "SP"},
    {"CTe/infCte/ide/toma4/toma", "4"},
    {"CTe/infCte/ide/toma4/CPF", "15975348620"},
    {"CTe/infCte/ide/toma4/xNome", "LUIZ MARTINS - CORRETOR DE COUROS"},
    {"CTe/infCte/emit/CNPJ", "88777666000122"},
    {"CTe/infCte/vPrest/vTPrest", "950.00"},
    {"CTe/infCte/imp/ICMS/ICMS60/CST", "60"},
    {"CTe/infCte/imp/ICMS/ICMS60/vBCSTRet", "950.00"},
    {"CTe/infCte/imp/ICMS/ICMS60/vICMSSTRet", "114.00"},
    {"CTe/infCte/imp/ICMS/ICMS60/pICMSSTRet", "12.00"},
    {"CTe/infCte/imp/ICMS/ICMS60/vCred", "38.00"},
    {"CTe/infCte/infCTeNorm/infCarga/vCarga", "21000.00"},
    {"CTe/infCte/infCTeNorm/infCteSub/chCte", "41130688777666000122570030000005401000005409"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNFe", "35130698765432000110550010000124001000124008"},
    {"protCTe/infProt/chCTe", "41130688777666000122570030000005551000005553"},
    {"protCTe/infProt/nProt", "141130000555444"},
    {"protCTe/infProt/cStat", "100"},
};

// rem has a CNPJ in this fixture and none in its counterpart, so the entry stands here and not in
// the common table; in layout 2.00 the member is expected to be empty.
const Expected substitutoRefnfeOnly104 = {
    {"@versao", "1.04"},
    {"CTe/infCte/@versao", "1.04"},
    {"CTe/infCte/rem/CNPJ", "88777666000203"},
    {"CTe/infCte/rem/infOutros[0]/tpDoc", "00"},
    {"CTe/infCte/rem/infOutros[0]/descOutros", "DECLARACAO DO REMETENTE"},
    {"CTe/infCte/rem/infOutros[0]/nDoc", "DR-77"},
    {"CTe/infCte/rem/infOutros[0]/dEmi", "2013-06-19"},
    {"CTe/infCte/rem/infOutros[0]/vDocFisc", "21000.00"},
    {"CTe/infCte/rem/infOutros#", "1"},
    {"protCTe/@versao", "1.04"},
};

// The fixture that gives infOutros its delivery date and units. The units have no seals and no
// qtdRat, so those texts are expected to be empty and the counts of the seals to be "0".
const Expected substitutoRefnfeOnly200 = {
    {"@versao", "2.00"},
    {"CTe/infCte/@versao", "2.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/tpDoc", "00"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/descOutros", "DECLARACAO DO REMETENTE"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/nDoc", "DR-77"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/dEmi", "2013-06-19"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/vDocFisc", "21000.00"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/dPrev", "2013-06-21"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/infUnidTransp[0]/tpUnidTransp", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/infUnidTransp[0]/idUnidTransp", "COU5E55"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/infUnidCarga[0]/tpUnidCarga", "4"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/infUnidCarga[0]/idUnidCarga", "FARDO-01"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/infUnidTransp#", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros[0]/infUnidCarga#", "1"},
    {"CTe/infCte/infCTeNorm/infDoc/infOutros#", "1"},
    {"protCTe/@versao", "2.00"},
};

// cte104_substituto_refcte.xml and cte200_substituto_refcte.xml alike
const Expected substitutoRefcteBoth = {
    {"CTe/infCte/@Id", "CTe31130699000111000133570030000006601000006605"},
    {"CTe/infCte/ide/cUF", "31"},
    {"CTe/infCte/ide/cCT", "00006600"},
    {"CTe/infCte/ide/CFOP", "6352"},
    {"CTe/infCte/ide/natOp", "TRANSPORTE DE MIUDOS CONGELADOS"},
    {"CTe/infCte/ide/mod", "57"},
    {"CTe/infCte/ide/serie", "3"},
    {"CTe/infCte/ide/nCT", "660"},
    {"CTe/infCte/ide/dhEmi", "2013-06-22T10:10:00"},
    {"CTe/infCte/ide/tpCTe", "3"},
    {"CTe/infCte/ide/modal", "01"},
    {"CTe/infCte/ide/tpServ", "0"},
    {"CTe/infCte/ide/cMunIni", "3106200"},
    {"CTe/infCte/ide/UFIni", "MG"},
    {"CTe/infCte/ide/cMunFim", "3550308"},
    {"CTe/infCte/ide/UFFim", "SP"},
    {"CTe/infCte/ide/toma03/toma", "1"},
    {"CTe/infCte/emit/CNPJ", "99000111000133"},
    {"CTe/infCte/vPrest/vTPrest", "1320.40"},
    {"CTe/infCte/imp/ICMS/ICMSOutraUF/CST", "90"},
    {"CTe/infCte/imp/ICMS/ICMSOutraUF/pRedBCOutraUF", "10.00"},
    {"CTe/infCte/imp/ICMS/ICMSOutraUF/vBCOutraUF", "1188.36"},
    {"CTe/infCte/imp/ICMS/ICMSOutraUF/pICMSOutraUF", "12.00"},
    {"CTe/infCte/imp/ICMS/ICMSOutraUF/vICMSOutraUF", "142.60"},
    {"CTe/infCte/infCTeNorm/infCarga/vCarga", "35500.00"},
    {"CTe/infCte/infCTeNorm/infCteSub/chCte", "31130699000111000133570030000006501000006500"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refCte", "31130699000111000133570030000006551000006557"},
    {"protCTe/infProt/chCTe", "31130699000111000133570030000006601000006605"},
    {"protCTe/infProt/nProt", "131130000660660"},
    {"protCTe/infProt/cStat", "100"},
};

// The documents of this pair differ in their version alone.
const Expected substitutoRefcteOnly104 = {
    {"@versao", "1.04"},
    {"CTe/infCte/@versao", "1.04"},
    {"protCTe/@versao", "1.04"},
};

const Expected substitutoRefcteOnly200 = {
    {"@versao", "2.00"},
    {"CTe/infCte/@versao", "2.00"},
    {"protCTe/@versao", "2.00"},
};

// cte104_substituto_naocontrib.xml and cte200_substituto_naocontrib.xml alike
const Expected substitutoNaocontribBoth = {
    {"CTe/infCte/@Id", "CTe43130655444333000111570030000007771000007770"},
    {"CTe/infCte/ide/cUF", "43"},
    {"CTe/infCte/ide/cCT", "00007770"},
    {"CTe/infCte/ide/CFOP", "5353"},
    {"CTe/infCte/ide/natOp", "TRANSPORTE DE CARCACAS"},
    {"CTe/infCte/ide/mod", "57"},
    {"CTe/infCte/ide/serie", "3"},
    {"CTe/infCte/ide/nCT", "777"},
    {"CTe/infCte/ide/dhEmi", "2013-06-25T07:45:00"},
    {"CTe/infCte/ide/tpCTe", "3"},
    {"CTe/infCte/ide/modal", "01"},
    {"CTe/infCte/ide/tpServ", "0"},
    {"CTe/infCte/ide/cMunIni", "4314902"},
    {"CTe/infCte/ide/UFIni", "RS"},
    {"CTe/infCte/ide/cMunFim", "4304606"},
    {"CTe/infCte/ide/UFFim", "RS"},
    {"CTe/infCte/ide/toma03/toma", "3"},
    {"CTe/infCte/emit/CNPJ", "55444333000111"},
    {"CTe/infCte/vPrest/vTPrest", "410.00"},
    {"CTe/infCte/imp/ICMS/ICMSSN/indSN", "1"},
    {"CTe/infCte/infCTeNorm/infCarga/vCarga", "18300.00"},
    {"CTe/infCte/infCTeNorm/infCteSub/chCte", "43130655444333000111570030000007701000007704"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaNaoICMS/refCteAnu", "43130655444333000111570030000007751000007751"},
    {"protCTe/infProt/chCTe", "43130655444333000111570030000007771000007770"},
    {"protCTe/infProt/nProt", "143130000777000"},
    {"protCTe/infProt/cStat", "100"},
};

// The split into a common table and two small ones is kept even where just the version differs, so
// that each case in the tests is put together in the same way.
const Expected substitutoNaocontribOnly104 = {
    {"@versao", "1.04"},
    {"CTe/infCte/@versao", "1.04"},
    {"protCTe/@versao", "1.04"},
};

const Expected substitutoNaocontribOnly200 = {
    {"@versao", "2.00"},
    {"CTe/infCte/@versao", "2.00"},
    {"protCTe/@versao", "2.00"},
};

// cte200_substituto_produtor.xml: a farmer's refNF, by CPF, which layout 1.04 lacks
const Expected substitutoProdutorOnly200 = {
    {"@versao", "2.00"},
    {"CTe/infCte/@versao", "2.00"},
    {"CTe/infCte/@Id", "CTe50130699000111000133570030000006611000006612"},
    {"CTe/infCte/ide/cUF", "50"},
    {"CTe/infCte/ide/cCT", "00006610"},
    {"CTe/infCte/ide/CFOP", "5352"},
    {"CTe/infCte/ide/natOp", "TRANSPORTE DE BOVINOS PARA ABATE"},
    {"CTe/infCte/ide/mod", "57"},
    {"CTe/infCte/ide/serie", "3"},
    {"CTe/infCte/ide/nCT", "661"},
    {"CTe/infCte/ide/dhEmi", "2013-06-23T06:00:00"},
    {"CTe/infCte/ide/tpCTe", "3"},
    {"CTe/infCte/ide/modal", "01"},
    {"CTe/infCte/ide/tpServ", "0"},
    {"CTe/infCte/ide/cMunIni", "5003702"},
    {"CTe/infCte/ide/UFIni", "MS"},
    {"CTe/infCte/ide/cMunFim", "5002704"},
    {"CTe/infCte/ide/UFFim", "MS"},
    {"CTe/infCte/ide/toma03/toma", "1"},
    {"CTe/infCte/emit/CNPJ", "99000111000133"},
    {"CTe/infCte/vPrest/vTPrest", "880.00"},
    {"CTe/infCte/imp/ICMS/ICMS45/CST", "40"},
    {"CTe/infCte/infCTeNorm/infCarga/vCarga", "19200.00"},
    {"CTe/infCte/infCTeNorm/infCteSub/chCte", "50130699000111000133570030000006601000006603"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/CPF", "12345678909"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/mod", "04"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/serie", "1"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/nro", "121"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/valor", "880.00"},
    {"CTe/infCte/infCTeNorm/infCteSub/tomaICMS/refNF/dEmi", "2013-06-22"},
    {"protCTe/@versao", "2.00"},
    {"protCTe/infProt/chCTe", "50130699000111000133570030000006611000006612"},
    {"protCTe/infProt/nProt", "150130000661661"},
    {"protCTe/infProt/cStat", "100"},
};

// One document and the complete table for it, already joined from the common part and the part of
// the layout.
struct Case {
    // Serves both as the file name to load and as the label in the failure messages.
    const char *fixture;
    // Held by value, since it is the result of joining two tables.
    Expected expected;
};

} // namespace

// Two levels of checking: each document is compared with its own table right after its walk, and
// once they are done the coverage over the whole set is examined. Leaving a fixture out of the
// list can therefore fail the test even though the other documents still read correctly.
TEST(ProcCTeMembers, EveryMemberOfLayout200ReadsAsWritten)
{
    // The last entry has no common part, since that document exists in this layout alone; its
    // table holds everything the fixture gives.
    const std::vector<Case> cases = {
        {"cte200_normal.xml", normalBoth + normalOnly200},
        {"cte200_substituto.xml", substitutoBoth + substitutoOnly200},
        {"cte200_complemento.xml", complementoBoth + complementoOnly200},
        {"cte200_anulacao.xml", anulacaoBoth + anulacaoOnly200},
        {"cte200_substituto_refnfe.xml", substitutoRefnfeBoth + substitutoRefnfeOnly200},
        {"cte200_substituto_refcte.xml", substitutoRefcteBoth + substitutoRefcteOnly200},
        {"cte200_substituto_naocontrib.xml", substitutoNaocontribBoth + substitutoNaocontribOnly200},
        {"cte200_substituto_produtor.xml", substitutoProdutorOnly200},
    };
    // Made outside the loop so that the record of members and classes grows over the fixtures. A
    // walk per document would see just one tax group at a time and could not pass the coverage
    // check.
    Walk walk;
    for (const Case &c : cases) {
        IXMLDocument doc = loadFixture(QString::fromLatin1(c.fixture));
        // The layout is named and the root's type is deduced. It selects the readers of infCte and
        // refNF, and has to match the binding the root comes from, as those readers take that
        // layout's interfaces.
        walkDocument<layout200::Layout>(walk, procCTe_v200::GetcteProc(doc));
        // Has to stay inside the loop, before the next document is walked, because the next walk
        // begins by clearing the reads.
        expectWalk(walk, c.expected, c.fixture);
    }
    // The 80 node classes of the layout, each member given a value somewhere.
    expectEveryMemberGiven(walk, 80);
}

// Follows the test above with the other binding and its readers. The common tables are the same
// objects there and here, so a text that one layout reads differently fails in that layout's test
// alone.
TEST(ProcCTeMembers, EveryMemberOfLayout104ReadsAsWritten)
{
    // Seven documents against eight: the farmer's refNF by CPF cannot be expressed here.
    const std::vector<Case> cases = {
        {"cte104_normal.xml", normalBoth + normalOnly104},
        {"cte104_substituto.xml", substitutoBoth + substitutoOnly104},
        {"cte104_complemento.xml", complementoBoth + complementoOnly104},
        {"cte104_anulacao.xml", anulacaoBoth + anulacaoOnly104},
        {"cte104_substituto_refnfe.xml", substitutoRefnfeBoth + substitutoRefnfeOnly104},
        {"cte104_substituto_refcte.xml", substitutoRefcteBoth + substitutoRefcteOnly104},
        {"cte104_substituto_naocontrib.xml", substitutoNaocontribBoth + substitutoNaocontribOnly104},
    };
    // A walk of its own, not shared with the other test: the member keys carry no namespace, so a
    // value read in one layout would hide a member that is never given in the other.
    Walk walk;
    for (const Case &c : cases) {
        IXMLDocument doc = loadFixture(QString::fromLatin1(c.fixture));
        // The root comes from this layout's own GetcteProc, and the document is kept in a local
        // variable while its nodes are read.
        walkDocument<layout104::Layout>(walk, procCTe_v104::GetcteProc(doc));
        expectWalk(walk, c.expected, c.fixture);
    }
    // The 79 node classes of the layout, each member given a value somewhere.
    expectEveryMemberGiven(walk, 79);
}
