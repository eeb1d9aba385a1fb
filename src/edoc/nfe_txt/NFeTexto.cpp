// The NF-e text layout: records A to Z of one invoice.
#include "edoc/nfe_txt/NFeTexto.h"

#include "db/DataSet.h"

#include <initializer_list>

namespace nfe_txt {

// Copies the dataset's current row without moving the cursor, so the caller does the stepping and
// can keep the rows after the dataset has gone on.
Linha linhaAtual(TDataSet *ds)
{
    Linha l;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField *f = ds->Fields(i);
        // The key is upper-cased because every reader here upper-cases the name it asks for:
        // "vICMS" is stored and found as "VICMS". Two columns that differ only in case share one
        // key, and the later one wins.
        l.insert(f->FieldName().toUpper(), f->IsNull() ? QString() : f->AsString());
    }
    return l;
}

QString cabecalhoArquivo(int quantidade) { return QStringLiteral("NOTA FISCAL|") + QString::number(quantidade) + QLatin1Char('|') + FimRegistro; }

namespace {

// Appends records to a string it only refers to. textoNota also appends to that same string
// directly, so the order of the statements there is the order of the records in the text.
class Escritor {
public:
    explicit Escritor(QString &saida) : s(saida) {}
    // identificador "|" and each field followed by "|", then the record's end.
    void registro(const QString &id, const Linha &l, std::initializer_list<const char *> campos)
    {
        // An empty or absent field still gets its separator, which keeps the later fields in
        // position: values "1" and "" under H give "H|1||".
        s += id + QLatin1Char('|');
        for (const char *c : campos)
            s += l.value(QString::fromLatin1(c).toUpper()) + QLatin1Char('|');
        s += FimRegistro;
    }
    void registro(const QString &id, std::initializer_list<QString> valores)
    {
        // With an empty list only the identifier and its separator are written, as in "M|", which
        // is how the records that merely open a group are made.
        s += id + QLatin1Char('|');
        for (const QString &v : valores)
            s += v + QLatin1Char('|');
        s += FimRegistro;
    }
    QString &s;
};

// A column the query does not return reads as empty text, just like a Null, so a misspelled name
// shows up as an empty field and not as an error.
QString v(const Linha &l, const char *campo) { return l.value(QString::fromLatin1(campo).toUpper()); }

// A tax situation as a number; -1 when it is not one.
int numeroCst(const QString &cst)
{
    bool ok = false;
    // Blanks and leading zeros do not matter: "01", "1" and " 01 " all give 1. Empty text fails to
    // convert and gives -1, which no PIS or COFINS group accepts.
    const int n = cst.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The ICMS group of a two-digit situation and its fields after `orig`; false for a situation the
// layout has no group for.
bool grupoIcms(const QString &cst, QString *tag, std::vector<const char *> *campos)
{
    // Each name is both the column to read and, by its place in the list, the position of the
    // field in the record. Reordering a list changes the layout.
    static const std::vector<const char *> base = {"CST", "modBC", "vBC", "pICMS", "vICMS"};
    static const std::vector<const char *> reduzida = {"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"};
    static const std::vector<const char *> st = {"modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
    // The first list is taken by value, so the shared static lists stay as they are. Situation 10
    // joins 5 and 6 names into 11 fields, 70 joins 6 and 6 into 12.
    auto junta = [](std::vector<const char *> a, const std::vector<const char *> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Compared as text, unlike the PIS and COFINS situations: "0" is not "00" and gets no group.
    // On false, tag and campos are left untouched.
    const QString c = cst.trimmed();
    if (c == QLatin1String("00")) { *tag = QStringLiteral("02"); *campos = base; }
    else if (c == QLatin1String("10")) { *tag = QStringLiteral("03"); *campos = junta(base, st); }
    else if (c == QLatin1String("20")) { *tag = QStringLiteral("04"); *campos = reduzida; }
    else if (c == QLatin1String("30")) { *tag = QStringLiteral("05"); *campos = junta({"CST"}, st); }
    else if (c == QLatin1String("40") || c == QLatin1String("41") || c == QLatin1String("50")) { *tag = QStringLiteral("06"); *campos = {"CST"}; }
    else if (c == QLatin1String("51")) { *tag = QStringLiteral("07"); *campos = reduzida; }
    else if (c == QLatin1String("60")) { *tag = QStringLiteral("08"); *campos = {"CST", "vBCST", "vICMSST"}; }
    else if (c == QLatin1String("70")) { *tag = QStringLiteral("09"); *campos = junta(reduzida, st); }
    else if (c == QLatin1String("90")) { *tag = QStringLiteral("10"); *campos = junta(reduzida, st); }
    else return false;
    return true;
}

// The PIS or COFINS group of a situation: "02" (1, 2), "03" (3), "04" (4, 6 to 9), "05" (99);
// empty for any other.
QString grupoPisCofins(int cst)
{
    switch (cst) {
    case 1: case 2: return QStringLiteral("02");
    case 3: return QStringLiteral("03");
    case 4: case 6: case 7: case 8: case 9: return QStringLiteral("04");
    case 99: return QStringLiteral("05");
    default: return QString();
    }
}

// "Q" or "S" and its group, by situation: the fields, and for 99 the second record (Q07, S07).
void pisCofins(Escritor &e, const QString &letra, const QString &grupo, int cst, const QString &cstTexto, const QString &base,
               const QString &aliquota, const QString &valor, const QString &quantidade, const QString &aliquotaProduto)
{
    // The bare letter record opens the group and the detail follows. grupo and cst must come from
    // the same situation, since grupo names the record while cst picks its fields.
    e.registro(letra, {});
    const QString id = letra + grupo;
    if (cst == 1 || cst == 2)
        e.registro(id, {cstTexto, base, aliquota, valor});
    else if (cst == 3)
        e.registro(id, {cstTexto, quantidade, aliquotaProduto, valor});
    else if (cst == 99) {
        // For 99 the value goes with the situation and the base and rate follow apart:
        // "Q05|99|value|", then "Q07|base|rate|".
        e.registro(id, {cstTexto, valor});
        e.registro(letra + QStringLiteral("07"), {base, aliquota});
    } else
        e.registro(id, {cstTexto});
}

}  // namespace

QString observacoesComReferencias(const QString &tipo, const QString &observacoes, const std::vector<Linha> &referenciadas)
{
    QString rotulo;
    if (!referenciadas.empty()) {
        // Only the first row decides the label, even when later rows have another TIPO.
        const QString primeiro = v(referenciadas.front(), "TIPO");
        if (tipo == QLatin1String("DS"))
            rotulo = QStringLiteral("Entrada devolução referente a:");
        else if (tipo == QLatin1String("A") && primeiro == QLatin1String("D"))
            rotulo = QStringLiteral("Saída devolução referente a:");
        else if (primeiro == QLatin1String("C"))
            rotulo = QStringLiteral("Nota Complementar referente a:");
        // The other kinds get at most the label. For "A" the list is added even when the first
        // TIPO gives no label.
        if (tipo == QLatin1String("DS") || tipo == QLatin1String("A"))
            for (const Linha &r : referenciadas)
                rotulo += v(r, "observacao");
    }
    // The outer trim drops the joining blank when either side is empty. The cut falls on the end,
    // so the reference text is lost first: with 4340 characters of observations only 3 of it
    // remain.
    return (observacoes.trimmed() + QLatin1Char(' ') + rotulo.trimmed()).trimmed().left(MaximoObservacoes);
}

// Works in two passes, checking every item and then writing. An accepted invoice has at least its
// A record, so an empty result always means refusal; recusa is not touched on success and may be
// null.
QString textoNota(const Nota &nota, QString *recusa)
{
    // A situation the layout has no group for would leave its record open: the invoice is refused
    // before anything of it is written.
    for (size_t i = 0; i < nota.itens.size(); ++i) {
        const Linha &item = nota.itens[i];
        QString tag;
        std::vector<const char *> campos;
        QString motivo;
        // The first failing check gives the reason, in the order ICMS, PIS, COFINS. The writing
        // pass relies on these same functions, so a situation added to one of them is accepted and
        // written alike.
        if (!grupoIcms(v(item, "CST"), &tag, &campos))
            motivo = QStringLiteral("CST do ICMS %1").arg(v(item, "CST").trimmed());
        else if (grupoPisCofins(numeroCst(v(item, "CST_PIS"))).isEmpty())
            motivo = QStringLiteral("CST do PIS %1").arg(v(item, "CST_PIS").trimmed());
        else if (grupoPisCofins(numeroCst(v(item, "CST_CONFINS"))).isEmpty())
            motivo = QStringLiteral("CST da COFINS %1").arg(v(item, "CST_CONFINS").trimmed());
        if (!motivo.isEmpty()) {
            // The position is counted from 1, so it matches the item number the H record would
            // have carried.
            if (recusa)
                *recusa = QStringLiteral("Item %1: %2 sem registro no leiaute NF-e").arg(i + 1).arg(motivo);
            return QString();
        }
    }

    const Linha &c = nota.cabecalho;
    const bool faturamento = nota.tipo == QLatin1String("F");
    QString s;
    Escritor e(s);
    e.registro(QStringLiteral("A"), c, {"versao", "id"});
    // The emitter's layout, not the published 2.00 one: `cNF` is the internal number in nine
    // digits (the key carries eight), and B has no hSaiEnt, dhCont or xJust.
    e.registro(QStringLiteral("B"), {v(c, "cUF"), v(c, "cNF"), v(c, "natOp"), v(c, "indPag"), v(c, "mod"), v(c, "serie"),
                                     QString::number(nota.numero), v(c, "dEmi"), v(c, "dSaiEnt"), v(c, "tpNF"), v(c, "cMunFG"),
                                     v(c, "tpImp"), v(c, "tpEmis"), v(c, "cDV"), v(c, "tpAmb"), v(c, "finNFe"), v(c, "procEmi"),
                                     v(c, "verProc")});
    // A referenced invoice by its key, else by what identifies a paper one.
    for (const Linha &r : nota.referenciadas) {
        if (!v(r, "refNFe").trimmed().isEmpty())
            e.registro(QStringLiteral("B13"), {v(r, "refNFe").trimmed()});
        else
            e.registro(QStringLiteral("B14"), r, {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"});
    }
    e.registro(QStringLiteral("C"), c, {"xNome", "xFant", "IE", "IEST", "IM", "CNAE"});
    e.registro(QStringLiteral("C02"), c, {"CNPJ"});
    e.registro(QStringLiteral("C05"), c, {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"});
    e.registro(QStringLiteral("E"), c, {"xNomedest", "IEdest", "ISUF"});
    // The header row chooses the record: TAG_E02_03 is joined to the letter, so "02" gives "E02|",
    // and CNPJdest fills the single field whichever record it is.
    e.registro(QStringLiteral("E") + v(c, "TAG_E02_03"), c, {"CNPJdest"});
    e.registro(QStringLiteral("E05"), c,
               {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest", "CEPdest", "cPaisdest", "xPaisdest",
                "fonedest"});
    if (faturamento && v(c, "LOCAL_ENTREGA") == QLatin1String("1"))
        e.registro(QStringLiteral("G"), c, {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr", "UFentr"});

    int nItem = 0;
    for (const Linha &i : nota.itens) {
        e.registro(QStringLiteral("H"), {QString::number(++nItem), v(i, "infAdProd")});
        e.registro(QStringLiteral("I"), i,
                   {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom", "vUnCom", "vProd", "cEANtrib", "uTrib",
                    "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc"});
        e.registro(QStringLiteral("M"), {});
        e.registro(QStringLiteral("N"), {});
        QString tag;
        std::vector<const char *> campos;
        // The result can be ignored because the first pass has already refused any item without a
        // group.
        grupoIcms(v(i, "CST"), &tag, &campos);
        // Written by hand since the field list is known only at run time and registro takes a
        // fixed one. Situation 40 with orig 0 gives "N06|0|40|".
        s += QStringLiteral("N") + tag + QLatin1Char('|') + v(i, "orig") + QLatin1Char('|');
        for (const char *campo : campos)
            s += v(i, campo) + QLatin1Char('|');
        s += FimRegistro;

        if (v(i, "CRIA_TAG_O") == QLatin1String("SIM")) {
            e.registro(QStringLiteral("O"), i, {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"});
            const int ipi = numeroCst(v(i, "CST_IPI"));
            // The IPI situation is not among those checked beforehand: any other value, even one
            // that is not a number (-1), goes to O08 with the situation alone.
            if (ipi == 0 || ipi == 49 || ipi == 50 || ipi == 99) {
                e.registro(QStringLiteral("O07"), i, {"CST_IPI", "vIPI"});
                e.registro(QStringLiteral("O10"), i, {"vBCIPI", "pIPI"});
            } else
                e.registro(QStringLiteral("O08"), i, {"CST_IPI"});
        }

        const int pis = numeroCst(v(i, "CST_PIS"));
        pisCofins(e, QStringLiteral("Q"), grupoPisCofins(pis), pis, v(i, "CST_PIS"), v(i, "vBC_PIS"), v(i, "pPIS"), v(i, "vPIS"),
                  v(i, "qBCProd"), v(i, "vAliqProd"));
        // The emitter's layout writes the PIS ST records for every situation but 07 (the
        // published layout has them for substitution only).
        if (pis != 7) {
            // R and R02 repeat the item's own PIS value, base and rate, the same columns that feed
            // the Q records.
            e.registro(QStringLiteral("R"), i, {"vPIS"});
            e.registro(QStringLiteral("R02"), i, {"vBC_PIS", "pPIS"});
        }
        const int cofins = numeroCst(v(i, "CST_CONFINS"));
        pisCofins(e, QStringLiteral("S"), grupoPisCofins(cofins), cofins, v(i, "CST_CONFINS"), v(i, "vBC_COFINS"), v(i, "pCOFINS"),
                  v(i, "vCOFINS"), v(i, "qBCProd_COFINS"), v(i, "vAliqProd_COFINS"));
    }

    e.registro(QStringLiteral("W"), {});
    // The totals are taken from the header row as they come; nothing is summed from the items
    // here.
    e.registro(QStringLiteral("W02"), c,
               {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS", "vCOFINS", "vOutro",
                "vNF"});
    e.registro(QStringLiteral("X"), c, {"modFrete"});
    e.registro(QStringLiteral("X03"), {v(c, "xNome_TRANS"), v(c, "IE_TRANS") == QLatin1String("ISENTO") ? QStringLiteral(" ") : v(c, "IE_TRANS"),
                                       v(c, "xEnder_TRANS"), v(c, "UF_TRANS"), v(c, "xMun_TRANS")});
    // The party's record comes whole from the query: "X04|" and a CNPJ or "X05|" and a CPF.
    s += v(c, "CPF_CNPJ_TRANS") + QLatin1Char('|') + FimRegistro;
    e.registro(QStringLiteral("X18"), c, {"placa", "UF_placa", "RNTC"});
    e.registro(QStringLiteral("X26"), c, {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"});
    if (faturamento)
        e.registro(QStringLiteral("X33"), c, {"nLacre"});
    if (faturamento || nota.tipo == QLatin1String("A")) {
        e.registro(QStringLiteral("Y"), {});
        // Y02 is written even without titles, as "Y02|||||". With three titles there is one Y02,
        // from the first row, and three Y07.
        if (nota.titulos.empty())
            e.registro(QStringLiteral("Y02"), {QString(), QString(), QString(), QString()});
        else
            e.registro(QStringLiteral("Y02"), nota.titulos.front(), {"NFAT", "VOrig", "VDesc", "VLiq"});
        for (const Linha &t : nota.titulos)
            e.registro(QStringLiteral("Y07"), t, {"NDup", "DVenc", "VDup"});
    }
    // No line break may end a record early: the observations lose theirs; infAdFisco keeps its
    // first 255 characters, trimmed.
    auto semQuebras = [](QString t) { return t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); };
    // Line breaks go before the cut, so they do not use up any of the 255 characters. The trim
    // comes last and can leave fewer.
    QString fisco = semQuebras(v(c, "infAdFisco")).left(255).trimmed();
    // An empty text is sent as one blank, so the first field of Z is never empty.
    if (fisco.isEmpty())
        fisco = QStringLiteral(" ");
    e.registro(QStringLiteral("Z"), {fisco, semQuebras(v(c, "infCpl") + nota.observacoes)});
    return s;
}

}  // namespace nfe_txt
