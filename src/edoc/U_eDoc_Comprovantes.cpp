// Delivery receipts of the selected notes in blocks of items (two copies a page, the totals on a
// note's last block, the orders' traceability proof after them) and the list of receipt stubs.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/U_eDoc_ImpressaoUtil.h"
#include "edoc/U_eDoc_SQL.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

using namespace edoc_impressao;

namespace {

const double kRodapeBloco = 1.8954;  // the block footer's height before the item lines take theirs
// Serves both as the item band's height and as what each printed line takes from the footer; the
// block keeps its height only while the two agree.
const double kLinhaItem = 5;

}  // namespace

void TF_eDoc::criaComprovantes()
{
    Q_ComprovanteQuebra = consulta(
        this, "Q_ComprovanteQuebra",
        QStringLiteral("SELECT /*PRG#4122*/ X.ID_NOTA_FISCAL, X.QUEBRA, X.QUEBRA_FINAL, X.QUEBRA * :linhas - (:linhas - 1) INICIO_SELECAO,\n"
                       "       X.QUEBRA * :linhas FIM_SELECAO\n"
                       "  FROM (SELECT I.ID_NOTA_FISCAL, ROW_NUMBER() OVER (PARTITION BY I.ID_NOTA_FISCAL ORDER BY I.NUMERO_ITEM) LINHA,\n"
                       "               TRUNC((ROW_NUMBER() OVER (PARTITION BY I.ID_NOTA_FISCAL ORDER BY I.NUMERO_ITEM) - 1) / :linhas) + 1 QUEBRA,\n"
                       "               CEIL(COUNT(*) OVER (PARTITION BY I.ID_NOTA_FISCAL) / :linhas) QUEBRA_FINAL\n"
                       "          FROM NOVRA_NFE.ITEM_NOTA I\n"
                       "         WHERE I.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)) X\n"
                       " WHERE MOD(X.LINHA - 1, :linhas) = 0\n"
                       " ORDER BY X.ID_NOTA_FISCAL, X.QUEBRA"));
    // LINHA follows NUMERO_ITEM, the same order that cut the blocks, so a range picks its own
    // block's items. The range is tested outside the inner select because the whole note has to be
    // numbered before lines are filtered out. The outgoing note and client are left joined, so a
    // note without them still prints, with a null order.
    Q_Comprovante = consulta(
        this, "Q_Comprovante",
        QStringLiteral("SELECT /*PRG#4122*/ Y.* FROM (\n"
                       "SELECT ROW_NUMBER() OVER (ORDER BY I.NUMERO_ITEM) LINHA, I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE, I.QUANTIDADE,\n"
                       "       I.VALOR_UNITARIO, I.VALOR_TOTAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.NOME_DEST, NS.SEQUENCIAL_PEDIDO,\n"
                       "       NS.SEQUENCIAL_ROMANEIO, C.RAZAO_SOCIAL, C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CIDADE, C.UF\n"
                       "  FROM NOVRA_NFE.ITEM_NOTA I\n"
                       "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
                       "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                       "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                       " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal) Y\n"
                       " WHERE Y.LINHA BETWEEN :inicio AND :fim\n"
                       " ORDER BY Y.LINHA"));
    Q_ComprovanteTitulos = consulta(this, "Q_ComprovanteTitulos",
                                    QStringLiteral("SELECT /*PRG#4122*/ T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
                                                   "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
                                                   "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                                                   "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
                                                   " WHERE NS.ID_NOTA_FISCAL = :id_nota_fiscal\n"
                                                   " ORDER BY T.DATA_VENCIMENTO"));
    // Sums the whole note, not a block, and without a GROUP BY returns one row even if there are
    // no items. The receipt's amount is the note's total, or the sum of the items if that is null,
    // and 1234.5 is written as 1.234,50.
    Q_ComprovanteTotal = consulta(
        this, "Q_ComprovanteTotal",
        QStringLiteral("SELECT /*PRG#4122*/ COUNT(*) QTDE_ITENS, SUM(I.QUANTIDADE) PESO, SUM(I.VALOR_TOTAL) VALOR_TOTAL,\n"
                       "       'Recebemos de ' || MAX(NF.NOME_DEST) || ' (' || MAX(E.CNPJ_CPF) || ') a importância de R$ ' ||\n"
                       "       TO_CHAR(NVL(MAX(NF.VALOR_TOTAL), SUM(I.VALOR_TOTAL)), 'FM999G999G999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''') DADOS_RECIBO\n"
                       "  FROM NOVRA_NFE.ITEM_NOTA I\n"
                       "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
                       "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST\n"
                       " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal"));
    // The traceability lines: the lots (production sequence and date, product, weight) of the
    // items of the orders under key 13, with the item's price and the order's client.
    Q_ComprovanteRastreabilidade = consulta(
        this, "Q_ComprovanteRastreabilidade",
        QStringLiteral("SELECT /*PRG#4122*/ L.ID_LOTE SEQUENCIA_ABATE, L.DATA_PRODUCAO DATA_ABATE, L.SEQUENCIAL_PRODUTO, L.PESO,\n"
                       "       IP.VALOR_UNITARIO_FATURAMENTO PRECO, P.CODIGO_CLIENTE\n"
                       "  FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                       "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                       "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                       " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 13)\n"
                       " ORDER BY L.DATA_PRODUCAO, L.ID_LOTE"));
    // Here key 13 holds note ids, while the traceability query above expects order numbers under
    // the same key. Notes with a row in NOTA_SAIDA_CANHOTO are left out.
    Q_Canhotos = consulta(this, "Q_Canhotos",
                          QStringLiteral("SELECT /*PRG#4122*/ NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.NOME_DEST, NF.VALOR_TOTAL\n"
                                         "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                                         "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                                         " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 13)\n"
                                         "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA_CANHOTO K WHERE K.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)\n"
                                         " ORDER BY NF.NUMERO_DOCUMENTO"));
    Q_Canhotos->AfterOpen = [this](TDataSet *ds) { Q_CanhotosAfterOpen(ds); };

    // The receipt: one detail per block of a note, its items in a sub-report, the block footer
    // with the totals of the note's last block; the payment receipt as the page footer.
    ppComprovante = new TCustomReport(this);
    ppComprovante->setObjectName(QStringLiteral("ppComprovante"));
    ppComprovante->ReportTitle = QStringLiteral("Comprovante de Entrega");
    ppComprovante->DataSet = Q_ComprovanteQuebra;
    TReportBand *titulo = ppComprovante->Band(TBandType::rbDetail);
    titulo->Height = 22;
    rotulo(titulo, 0, 0, 120, QStringLiteral("COMPROVANTE DE ENTREGA"), true);
    lblVia = rotulo(titulo, 130, 0, 25, QStringLiteral("1a. Via"));
    lblPaginaComprovante = rotulo(titulo, 160, 0, 30);
    rotulo(titulo, 0, 6, 20, QStringLiteral("Nota:"));
    texto(titulo, Q_Comprovante, QStringLiteral("NUMERO_DOCUMENTO"), 20, 6, 30);
    rotulo(titulo, 55, 6, 20, QStringLiteral("Cliente:"));
    texto(titulo, Q_Comprovante, QStringLiteral("NOME_DEST"), 75, 6, 115);
    rotulo(titulo, 0, 12, 20, QStringLiteral("Pedido:"));
    texto(titulo, Q_Comprovante, QStringLiteral("SEQUENCIAL_PEDIDO"), 20, 12, 30);
    rotulo(titulo, 55, 12, 20, QStringLiteral("Romaneio:"));
    texto(titulo, Q_Comprovante, QStringLiteral("SEQUENCIAL_ROMANEIO"), 75, 12, 30);
    auto *itens = new TReportSubReport(titulo);
    itens->Top = 18;
    itens->Left = 0;
    itens->Width = 190;
    itens->Report()->DataSet = Q_Comprovante;
    TReportBand *item = itens->Report()->Band(TBandType::rbDetail);
    item->Height = kLinhaItem;
    texto(item, Q_Comprovante, QStringLiteral("LINHA"), 0, 0, 10);
    texto(item, Q_Comprovante, QStringLiteral("DESCRICAO"), 12, 0, 100);
    texto(item, Q_Comprovante, QStringLiteral("UNIDADE"), 115, 0, 12);
    texto(item, Q_Comprovante, QStringLiteral("QUANTIDADE"), 130, 0, 25, QStringLiteral("#,##0.000"));
    texto(item, Q_Comprovante, QStringLiteral("VALOR_TOTAL"), 160, 0, 30, QStringLiteral("#,##0.00"));
    item->AfterPrint = [this](TReportBand *) { ppDetailBand10AfterPrint(); };
    // Named as a group footer, but it is the sub-report's summary band: it follows the block's
    // items and fills the height they left unused.
    ppGroupFooterBand4 = itens->Report()->Band(TBandType::rbSummary);
    ppGroupFooterBand4->Height = kRodapeBloco;
    // Stands in the same place as the two total labels; ppDetailBand8BeforePrint shows either this
    // one or those two.
    lblContinua = rotulo(ppGroupFooterBand4, 0, 0, 190, QStringLiteral("......"));
    lblQtdeItens = rotulo(ppGroupFooterBand4, 0, 0, 60);
    lblTotalComprovante = rotulo(ppGroupFooterBand4, 130, 0, 60);
    ppGroupFooterBand4->BeforePrint = [this](TReportBand *, bool &) { ppGroupFooterBand4BeforePrint(); };
    titulo->BeforePrint = [this](TReportBand *, bool &) {
        ppDetailBand8BeforePrint();
        ppTitleBand4BeforePrint();
    };
    ppFooterBand4 = ppComprovante->Band(TBandType::rbPageFooter);
    ppFooterBand4->Height = 10;
    new TReportDBText(ppFooterBand4, QStringLiteral("DADOS_RECIBO"));
    // The field is reached as the band's first component, so one added to this footer ahead of it
    // would be cast and bound in its place.
    static_cast<TReportDBText *>(ppFooterBand4->Components().first())->DataSet = Q_ComprovanteTotal;
    ppFooterBand4->Components().first()->Width = 190;
    TReportBand *resumo = ppComprovante->Band(TBandType::rbSummary);
    resumo->Height = 6;
    rotulo(resumo, 0, 0, 190, QStringLiteral("COMPROVANTE DE RASTREABILIDADE"), true);
    resumo->BeforePrint = [this](TReportBand *, bool &imprime) { ppSummaryBand5BeforePrint(imprime); };
    resumo->AfterPrint = [this](TReportBand *) { ppSummaryBand5AfterPrint(); };

    ppCanhotos = new TCustomReport(this);
    ppCanhotos->setObjectName(QStringLiteral("ppCanhotos"));
    ppCanhotos->ReportTitle = QStringLiteral("Relação de Canhotos");
    ppCanhotos->DataSet = Q_Canhotos;
    TReportBand *cab = ppCanhotos->Band(TBandType::rbPageHeader);
    cab->Height = 12;
    rotulo(cab, 0, 0, 190, QStringLiteral("RELAÇÃO DE CANHOTOS"), true);
    TReportBand *c = ppCanhotos->Band(TBandType::rbDetail);
    c->Height = 6;
    texto(c, Q_Canhotos, QStringLiteral("NUMERO_DOCUMENTO"), 0, 0, 30);
    texto(c, Q_Canhotos, QStringLiteral("NOME_DEST"), 35, 0, 120);
    texto(c, Q_Canhotos, QStringLiteral("VALOR_TOTAL"), 160, 0, 30, QStringLiteral("#,##0.00"));
}

// Returns the flag of the note's order category, which lets a note print without being authorised.
// The joins are inner, so a note without an outgoing note, order or category finds no row and
// gives 0, as a null flag does.
int TF_eDoc::geraDocSemValidadeFiscal(double id_nota_fiscal)
{
    auto q = edoc_sql::abre(this,
                            QStringLiteral("SELECT /*PRG#4122*/ NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0)\n"
                                           "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                           "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                                           "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                           " WHERE NS.ID_NOTA_FISCAL = :id_nota_fiscal"),
                            {{QStringLiteral("id_nota_fiscal"), id_nota_fiscal}});
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

void TF_eDoc::btnComprovanteClick(QObject *)
{
    try {
        TQuery *selecao = selecionarNFe();
        if (selecao->IsEmpty()) {
            MessageBox(QStringLiteral("Nenhum Documento Selecionado para Impressão do Comprovante!"), Caption(), MB_OK | MB_ICONWARNING);
            return;
        }
        QStringList fora;
        QList<double> idsFora;
        int imprimiveis = 0;
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            const QString situacao = campo(selecao, "SITUACAO");
            const double id = selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            // A note is refused only if its status is neither A nor C, its issue form is 1 and its
            // order category does not allow it. The category costs a query, so it is tested last
            // and only for notes that the other tests did not let through.
            if (situacao != QLatin1String("A") && situacao != QLatin1String("C") && selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1 &&
                geraDocSemValidadeFiscal(id) == 0) {
                fora << campo(selecao, "NUMERO_DOCUMENTO");
                idsFora << id;
            } else {
                ++imprimiveis;
            }
        }
        if (!fora.isEmpty()) {
            // The notes that cannot be printed leave the selection and the others go on.
            MessageBox(QStringLiteral("Os Documentos ") + fora.join(QStringLiteral(", ")) +
                           QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!") +
                           QStringLiteral("\r\nOS outros Documentos Selecionados foram impressos!"),
                       Caption(), MB_OK | MB_ICONWARNING);
            // The refused notes have to leave key 1 because Q_ComprovanteQuebra takes its notes
            // from there. The deletes wait until the loop over the selection has ended, and the
            // selection is then opened again.
            for (double id : idsFora) {
                auto q = NovaConsulta(QStringLiteral("DELETE NOVRA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = :numero"));
                q->ParamByName(QStringLiteral("numero"))->SetValue(id);
                q->ExecSQL();
            }
            if (imprimiveis == 0)
                return;
            selecao->Close();
            selecao->Open();
        }
        // The printed notes' orders are gathered under this key block by block, and older ones
        // would turn up in the traceability proof.
        LimpaClausulaIn(13);
        auto *dialogo = CreateForm<TF_eDoc_Impressao_Comprovantes>(this);
        struct Libera {
            TF_eDoc_Impressao_Comprovantes *d;
            ~Libera() { delete d; }
        } libera{dialogo};
        if (dialogo->ShowModal() != mrOk)
            return;
        const bool entrega = dialogo->cbxComprovanteEntrega->Checked();
        const bool canhotos = dialogo->cbxRelacaoCanhotos->Checked();
        const bool visualiza = dialogo->vVisualiza;
        // The receipts come first because they gather orders under key 13, which imprimirCanhotos
        // then empties and fills with note ids. The 13 passed here is not that key but the number
        // of item lines in a block.
        if (entrega)
            imprimeComprovante(13, visualiza);
        if (canhotos)
            imprimirCanhotos(visualiza);
    } catch (const std::exception &) {
        // The receipt button never shows an error.
    }
}

void TF_eDoc::imprimeComprovante(int linhas, bool Visualiza)
{
    Q_ComprovanteQuebra->Close();
    Q_ComprovanteQuebra->ParamByName(QStringLiteral("linhas"))->SetValue(linhas);
    Q_ComprovanteQuebra->Open();
    // An earlier run may have ended on the page number this one starts with, and its count of
    // bands would then carry on here.
    m_detalhesNaPagina = 0;
    m_paginaComprovante = 0;
    ppComprovante->DeviceType = Visualiza ? QStringLiteral("Screen") : QStringLiteral("Printer");
    ppComprovante->ShowPrintDialog = false;
    ppComprovante->Print();
}

void TF_eDoc::imprimirCanhotos(bool Visualiza)
{
    LimpaClausulaIn(13);
    TQuery *selecao = Q_NFeSelecionada;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        InsereClausulaIn(13, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    Q_Canhotos->Close();
    Q_Canhotos->Open();
    if (Q_Canhotos->IsEmpty())
        return;
    ppCanhotos->DeviceType = Visualiza ? QStringLiteral("Screen") : QStringLiteral("Printer");
    ppCanhotos->ShowPrintDialog = false;
    ppCanhotos->Print();
}

void TF_eDoc::ppDetailBand8BeforePrint()
{
    const QVariant nota = Q_ComprovanteQuebra->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value();
    Q_Comprovante->Close();
    Q_Comprovante->ParamByName(QStringLiteral("id_nota_fiscal"))->SetValue(nota);
    Q_Comprovante->ParamByName(QStringLiteral("inicio"))->SetValue(Q_ComprovanteQuebra->FieldByName(QStringLiteral("INICIO_SELECAO"))->Value());
    Q_Comprovante->ParamByName(QStringLiteral("fim"))->SetValue(Q_ComprovanteQuebra->FieldByName(QStringLiteral("FIM_SELECAO"))->Value());
    Q_Comprovante->Open();
    // ppSummaryBand5AfterPrint may have hidden the footer at the end of an earlier run.
    ppFooterBand4->Visible = true;
    // Collects the orders while the details print, so that the list is complete when the summary
    // reads it. A note with several blocks passes its order each time, but repeats make no
    // difference to the IN test that uses them.
    if (!Q_Comprovante->IsEmpty() && !Q_Comprovante->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->IsNull())
        InsereClausulaIn(13, Q_Comprovante->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    Q_ComprovanteTitulos->Close();
    Q_ComprovanteTitulos->ParamByName(QStringLiteral("id_nota_fiscal"))->SetValue(nota);
    Q_ComprovanteTitulos->Open();
    // Of three blocks, 1 and 2 show the continuation dots and block 3 shows the totals.
    const bool ultimo = Q_ComprovanteQuebra->FieldByName(QStringLiteral("QUEBRA_FINAL"))->AsInteger() ==
                        Q_ComprovanteQuebra->FieldByName(QStringLiteral("QUEBRA"))->AsInteger();
    lblQtdeItens->Visible = ultimo;
    lblTotalComprovante->Visible = ultimo;
    lblContinua->Visible = !ultimo;
    // The count starts again on a new page: the first band there is captioned 1a. Via and a later
    // one 2a. Via.
    if (ppComprovante->PageNo() != m_paginaComprovante) {
        m_paginaComprovante = ppComprovante->PageNo();
        m_detalhesNaPagina = 0;
    }
    ++m_detalhesNaPagina;
    lblVia->Caption = m_detalhesNaPagina == 1 ? QStringLiteral("1a. Via") : QStringLiteral("2a. Via");
    // The footer starts with room for 13 lines, 1.8954 + 13 x 5 = 66.8954, and each printed item
    // takes 5 of it. Four items leave 46.8954 and thirteen leave 1.8954, so items and footer
    // together come to 66.8954 either way. It is set again for each block because the previous one
    // has used it up, and the 13 must match the line count given to imprimeComprovante.
    ppGroupFooterBand4->Height = kRodapeBloco + 13 * kLinhaItem;
}

void TF_eDoc::ppTitleBand4BeforePrint()
{
    // Counts the note's blocks, not sheets of paper: the second of three reads Pag. 2/3, and the
    // next note starts again at 1.
    lblPaginaComprovante->Caption = QStringLiteral("Pag. ") + campo(Q_ComprovanteQuebra, "QUEBRA") + QStringLiteral("/") + campo(Q_ComprovanteQuebra, "QUEBRA_FINAL");
}

// The lower limit keeps room for the closing labels if rounding, or a block of more than 13 lines,
// would take the height below it.
void TF_eDoc::ppDetailBand10AfterPrint()
{
    // Every item line takes its height from the footer: a block keeps its height.
    ppGroupFooterBand4->Height = std::max(kRodapeBloco, ppGroupFooterBand4->Height - kLinhaItem);
}

// Opens the totals for each block, even where the total labels are hidden, because the receipt
// text in the page footer reads the same query.
void TF_eDoc::ppGroupFooterBand4BeforePrint()
{
    Q_ComprovanteTotal->Close();
    Q_ComprovanteTotal->ParamByName(QStringLiteral("id_nota_fiscal"))->SetValue(Q_ComprovanteQuebra->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    Q_ComprovanteTotal->Open();
    lblQtdeItens->Caption = QStringLiteral("Qtde Itens: ") + campo(Q_ComprovanteTotal, "QTDE_ITENS");
    // The locale is named so that the amount does not depend on the machine's settings: 1234.5
    // reads 1.234,50.
    lblTotalComprovante->Caption = QStringLiteral("Total: ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Q_ComprovanteTotal->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 'f', 2);
}

// The query has to open this late, since the details only now have put all their orders under key
// 13. If those orders have no lots, `imprime` turns false and the traceability title is not
// printed.
void TF_eDoc::ppSummaryBand5BeforePrint(bool &imprime)
{
    Q_ComprovanteRastreabilidade->Close();
    Q_ComprovanteRastreabilidade->Open();
    imprime = !Q_ComprovanteRastreabilidade->IsEmpty();
}

void TF_eDoc::ppSummaryBand5AfterPrint()
{
    // Stays 0 if the company has no parameter row or if reading it throws, so a failure here costs
    // the payment receipt but not the print run.
    int recibo = 0;
    try {
        auto q = edoc_sql::abre(this, QStringLiteral("SELECT /*PRG#4122*/ NVL(IMPRIME_RECIBO_PGTO_ENTREGA, 0) FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e"),
                                {{QStringLiteral("e"), EmpresaAtual()}});
        recibo = q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
    } catch (const std::exception &) {
    }
    // The payment receipt needs both an empty traceability query and the parameter at 1; once lots
    // are found it is off whatever the parameter says. The test reads the query that
    // ppSummaryBand5BeforePrint opened, so that handler has to run first.
    ppFooterBand4->Visible = Q_ComprovanteRastreabilidade->IsEmpty() && recibo == 1;
}

void TF_eDoc::Q_CanhotosAfterOpen(TDataSet *dataSet)
{
    // FindField gives null for a missing column where FieldByName would raise, so a select without
    // VALOR_TOTAL still opens.
    if (TField *f = dataSet->FindField(QStringLiteral("VALOR_TOTAL")))
        f->DisplayFormat = QStringLiteral("#,0.00");
}
