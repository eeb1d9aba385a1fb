// The trade-bill selections of the invoiced-notes form: each text ends inside its WHERE clause
// with the note table named nf, so a layout appends its note condition and order.
#include "billing/U_Faturamento.h"
#include "billing/U_Nota_Faturada_Duplicata.h"
#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "module/U_NOVRA.h"

namespace {

// Needs the aliases T and E in the query it is placed in. A species marked 'O' shows the original
// due date; any other mark, or none, falls to ELSE and shows the current one.
const QString kVencimento = QStringLiteral("CASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END");

// The titles of the notes; `especie` restricts the collection species, `cidade` says whether the
// city comes from the customer's CEP or from the customer itself.
QString sqlTitulos(const QString &numero, const QString &valor, const QString &especie, bool cidadeDoCep)
{
    // All six texts go through one arg call, which fills the places in a single pass, so a percent
    // sign inside an inserted text is not taken as a place. The column names are the same for
    // every variant, which lets a layout read any of them alike. A title needs a related note, a
    // customer and a species to appear; a CEP without a match still gives a row, with a null city
    // and state when those come from the CEP. A title related to two notes appears once for each.
    return QStringLiteral(
               "SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, %1 NUMERO_TITULO, %2 DATA_VENCIMENTO,\n"
               "       T.DESCONTO, %3 VALOR, T.DATA_DESCONTO, nf.SEQUENCIAL_NOTA_SAIDA, nf.NOTA_SAIDA, C.RAZAO_SOCIAL,\n"
               "       C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CEP, C.CGC, C.INSCRICAO_ESTADUAL, %4 DESCRICAO, %5 UF\n"
               "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
               "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA nf ON nf.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = nf.CODIGO_CLIENTE\n"
               "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
               "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = C.CEP\n"
               "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
               " WHERE %6\n")
        .arg(numero, kVencimento, valor, cidadeDoCep ? QStringLiteral("CI.DESCRICAO") : QStringLiteral("C.CIDADE"),
             cidadeDoCep ? QStringLiteral("CI.UF") : QStringLiteral("C.UF"), especie);
}

}  // namespace

// Looks up a text by the query's object name, which must match exactly, including case.
QString TextoDuplicataNotaFaturada(const QString &consulta)
{
    if (consulta == QLatin1String("Q_Impressao_Duplicata"))
        return sqlTitulos(QStringLiteral("T.NUMERO_TITULO"), QStringLiteral("T.VALOR"), QStringLiteral("E.TIPO = 'CA'"), true);
    // The condition 1 = 1 restricts nothing but keeps the WHERE clause open, so that a layout can
    // append its condition with AND as in the other variants.
    if (consulta == QLatin1String("Q_Impressao_Duplicata_MetodoC"))
        return sqlTitulos(QStringLiteral("T.NUMERO_TITULO"), QStringLiteral("T.VALOR"), QStringLiteral("1 = 1"), false);
    // Number and value come from the note: note 1234 gives "1234-1" with the note's total. The due
    // date and the title key still come from the title.
    if (consulta == QLatin1String("Q_Duplicata_Marchant"))
        return sqlTitulos(QStringLiteral("nf.NOTA_SAIDA || '-1'"), QStringLiteral("nf.VALOR_TOTAL"), QStringLiteral("1 = 1"), false);
    // The due date is the issue date plus the instalment's days: a note issued on 10 March with
    // instalments of 30 and 60 days gives 9 April and 9 May. A note without an order, or whose
    // condition has no instalments, gives no row. The columns match those of sqlTitulos, with
    // nulls where a title would supply the value.
    if (consulta == QLatin1String("Q_DuplicataSemTitulo"))
        // Notes without titles: one bill per instalment of the order's payment condition; no
        // title to mark.
        return QStringLiteral("SELECT /*PRG#4492*/ NULL SEQUENCIAL_TITULO_RECEBER, nf.DATA_EMISSAO, TO_CHAR(nf.NOTA_SAIDA) NUMERO_TITULO,\n"
                       "       nf.DATA_EMISSAO + PC.QUANTIDADE_DIAS DATA_VENCIMENTO, 0 DESCONTO, nf.VALOR_TOTAL VALOR, NULL DATA_DESCONTO,\n"
                       "       nf.SEQUENCIAL_NOTA_SAIDA, nf.NOTA_SAIDA, C.RAZAO_SOCIAL, C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CEP, C.CGC,\n"
                       "       C.INSCRICAO_ESTADUAL, C.CIDADE DESCRICAO, C.UF\n"
                       "  FROM NOVRA_MAT.NOTA_SAIDA nf\n"
                       "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = nf.SEQUENCIAL_PEDIDO\n"
                       "  JOIN NOVRA_VEN.PARCELA_CONDICAO PC ON PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                       "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = nf.CODIGO_CLIENTE\n"
                       " WHERE NOT EXISTS (SELECT 1 FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
                       "                    WHERE RT.SEQUENCIAL_NOTA_SAIDA = nf.SEQUENCIAL_NOTA_SAIDA)\n");
    // An unknown name gives a null string, not an error. That includes
    // Q_Impressao_Duplicata_Vescadura, whose text is written in CriaConsultasDuplicata.
    return QString();
}

// Must run before PreparaSqlDuplicata, which reads the texts back from the queries created here.
void TF_Nota_Faturada::CriaConsultasDuplicata()
{
    for (const char *nome : {"Q_Impressao_Duplicata", "Q_Impressao_Duplicata_MetodoC", "Q_Duplicata_Marchant", "Q_DuplicataSemTitulo"}) {
        const QString n = QString::fromLatin1(nome);
        TQuery *q = NovaQuery(this, n, TextoDuplicataNotaFaturada(n));
        // The final else takes whatever name is left, so a name added to the list needs a branch
        // of its own or it would replace Q_DuplicataSemTitulo.
        if (n == QLatin1String("Q_Impressao_Duplicata"))
            Q_Impressao_Duplicata = q;
        else if (n == QLatin1String("Q_Impressao_Duplicata_MetodoC"))
            Q_Impressao_Duplicata_MetodoC = q;
        else if (n == QLatin1String("Q_Duplicata_Marchant"))
            Q_Duplicata_Marchant = q;
        else
            Q_DuplicataSemTitulo = q;
    }
    // Unlike the other texts this one is complete: it selects the notes under key 1 and sets its
    // own order, so those rows must be in place before it opens and nothing may be appended. The
    // collection address, city, state and CEP fall back one by one on the customer's main ones; a
    // customer with no collection CEP gets the main city as PRACA_PAGAMENTO.
    Q_Impressao_Duplicata_Vescadura = NovaQuery(
        this, QStringLiteral("Q_Impressao_Duplicata_Vescadura"),
        QStringLiteral("SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO, ") + kVencimento +
            QStringLiteral(" DATA_VENCIMENTO,\n"
                           "       T.DESCONTO, T.VALOR VALOR_DUPLICATA, T.DATA_DESCONTO, T.MORA_DIARIA, nf.SEQUENCIAL_NOTA_SAIDA, nf.NOTA_SAIDA,\n"
                           "       nf.VALOR_TOTAL VALOR_NOTA_SAIDA, C.RAZAO_SOCIAL, C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CEP, C.CGC,\n"
                           "       C.INSCRICAO_ESTADUAL, C.TIPO_PESSOA, CI.DESCRICAO, CI.UF,\n"
                           "       CASE WHEN C.ENDERECO_COBRANCA IS NOT NULL THEN C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA\n"
                           "            ELSE C.ENDERECO || ' ' || C.NUMERO END ENDERECO_COBRANCA,\n"
                           "       NVL(CIC.DESCRICAO, CI.DESCRICAO) PRACA_PAGAMENTO, NVL(CIC.UF, CI.UF) UF_COBRANCA, NVL(C.CEP_COBRANCA, C.CEP) CEP_COBRANCA\n"
                           "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
                           "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                           "  JOIN NOVRA_MAT.NOTA_SAIDA nf ON nf.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
                           "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = nf.CODIGO_CLIENTE\n"
                           "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
                           "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = C.CEP\n"
                           "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
                           "  LEFT JOIN NOVRA_FIN.CEP CEC ON CEC.CEP = C.CEP_COBRANCA\n"
                           "  LEFT JOIN NOVRA_FIN.CIDADE CIC ON CIC.ID_CIDADE = CEC.CODIGO_CIDADE\n"
                           " WHERE nf.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                           " ORDER BY nf.NOTA_SAIDA, T.DATA_VENCIMENTO"));
    // Created without a statement, so its SQL has to be set before it is opened.
    Q_Titulo_Observacao = NovaQuery(this, QStringLiteral("Q_Titulo_Observacao"), QString());
    RDPrintDup = new TRDprint(this);
    RDPrintDup->setObjectName(QStringLiteral("RDPrintDup"));
    // The form measures 36 lines by 80 columns; at 6 lines and 10 characters per inch that is 6
    // inches high and 8 wide. Size and pitch have to change together, or the text drifts off the
    // bills.
    RDPrintDup->TamanhoQteLinhas = 36;
    RDPrintDup->TamanhoQteColunas = 80;
    RDPrintDup->TamanhoQteLPP = TLpp::Seis;
    RDPrintDup->FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    RDPrintDup->UsaGerenciadorImpr = true;
    RDPrintDup->TitulodoRelatorio = QStringLiteral("Duplicatas");
}

// Leaves the chosen text in sql_impressao_duplicata, to be completed with the note condition and
// the order. FRIG and SOAP go through the further checks; other business lines take the general
// text.
void TF_Nota_Faturada::PreparaSqlDuplicata()
{
    const QString ramo = RamoAtividade();
    if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP")) {
        sql_impressao_duplicata = Q_Impressao_Duplicata->SQL.Text();
        return;
    }
    // Tested first and left with a return, so that the check for notes without titles below can't
    // replace this choice.
    if (romaneioDeMarchant()) {
        sql_impressao_duplicata = Q_Duplicata_Marchant->SQL.Text();
        return;
    }
    sql_impressao_duplicata = Q_Impressao_Duplicata_MetodoC->SQL.Text();
    // Both queries must be open and hold a row before QUANTIDADE is read; if either is closed or
    // empty, the MetodoC text set just above stands. A QUANTIDADE of 0 keeps it too, and 1 or more
    // switches to the instalment text.
    if (Q_Nota_Fiscal->Active() && !Q_Nota_Fiscal->IsEmpty() && Q_VerificaMarchant->Active() && !Q_VerificaMarchant->IsEmpty() &&
        Q_VerificaMarchant->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0)
        sql_impressao_duplicata = Q_DuplicataSemTitulo->SQL.Text();
}
