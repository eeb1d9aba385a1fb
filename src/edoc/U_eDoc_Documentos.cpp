// "Documentos" after billing: on the CT-e side the document templates of the selected CT-e and the
// entry notes of their freight letters; on the NF-e side the trade bills, the slips, the return
// vouchers and the report of delivery receipts still pending. "Certificados" opens the
// certificate and permit form once per selected note.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_ImpressaoUtil.h"
#include "edoc/U_eDoc_SQL.h"
#include "edoc/U_eDocImpressaoDocumentos.h"

#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "billing/U_Nota_Faturada_Duplicata.h"
#include "db/DatabaseError.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

using namespace edoc_impressao;

namespace {

// A missing or non-numeric setting converts to 0, so such a company is treated as being in another
// country.
bool pais5860() { return ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860; }

// The export a configured trade-bill name stands for: the module's names are lower case and the
// eDoc variants are the invoiced-notes layouts of the same firm.
QString exportacaoDuplicata(const QString &nome)
{
    // Names arrive in upper case, so they are lowered before the prefix test.
    // EX_EDOC_IMPRESSAO_DUPLICATA_LODRINHA loses its eight-character prefix and becomes
    // ex_impressao_duplicata_lodrinha. A name without the prefix is only lowered, so both HONDARVO
    // variants end up at the same export.
    QString n = nome.toLower();
    if (n.startsWith(QLatin1String("ex_edoc_")))
        n = QStringLiteral("ex_") + n.mid(8);
    return n;
}

}  // namespace

// The default account's remittance type decides the route: PM and PA hand over to
// incluirBoletosPlugBoleto, and anything else but SM does nothing. Under SM the active tab picks
// the CT-e branch, which returns early, or the NF-e branch below it. The NF-e steps pass their
// notes to the queries through the numbered keys of CLAUSULA_IN, so filling, opening and clearing
// must keep their order.
void TF_eDoc::btnDocumentosClick(QObject *)
{
    const QString remessa = tipoRemessaContaPadrao();
    if (remessa == QLatin1String("PM") || remessa == QLatin1String("PA")) {
        incluirBoletosPlugBoleto();
        return;
    }
    if (remessa != QLatin1String("SM"))
        return;
    const bool segundoPainel = pais5860();
    // The country is read once and captured, so the controls disabled at the start are the same
    // set that is enabled again at the end.
    auto habilita = [this, segundoPainel](bool h) {
        if (segundoPainel)
            habilitaControlesImpressao(h, h);
        else
            habilitarBotoes(h, h);
    };
    // The destructor enables the controls again on each way out: the early returns, an exception
    // and the normal end. It is declared before Limpeza, and locals are destroyed in reverse
    // order, so the controls come back only after the keys and the slip form are cleaned up.
    struct Reabilita {
        std::function<void(bool)> f;
        ~Reabilita() { f(true); }
    } reabilita{habilita};
    habilita(false);

    if (abaCTeAtiva() || abaMDFeAtiva()) {
        // Key 16 is emptied first so that rows of an earlier click do not mix with this selection.
        // This call stands outside the try, so a failure here ends the click, while a failure
        // during the inserts leaves the keys added so far and the form still opens.
        LimpaClausulaIn(16);
        try {
            TQuery *cte = selecionarCTe();
            for (cte->First(); !cte->Eof(); cte->Next())
                InsereClausulaIn(16, cte->FieldByName(QStringLiteral("ID_CTE"))->Value());
        } catch (const std::exception &) {
            // The template form shows what it finds under the key.
        }
        // When this hook is set it takes the place of the built-in dialog; the freight-letter step
        // below follows in both cases.
        if (impressaoDocumentosCTe) {
            impressaoDocumentosCTe(this);
        } else {
            auto *dialogo = CreateForm<TF_eDocImpressaoDocumentos>(this);
            F_eDocImpressaoDocumentos = dialogo;
            // The form is freed on both paths. An exception is passed on after the delete, so the
            // entry notes of the freight letters are generated only when the dialog ended
            // normally.
            try {
                dialogo->ShowModal();
            } catch (...) {
                delete dialogo;
                throw;
            }
            delete dialogo;
        }
        geraNotaEntradaCartaFrete();
        return;
    }

    // Cleanup for the NF-e side: it empties keys 7, 8 and 9 and frees the slip form. Destructors
    // are noexcept by default, so an exception leaving this one would terminate the program; that
    // is why the clearing sits in its own try. Deleting a null pointer does nothing, so it can
    // also run after the explicit cleanup near the end of the handler.
    struct Limpeza {
        TF_eDoc *f;
        ~Limpeza()
        {
            try {
                LimpaClausulaIn(7);
                LimpaClausulaIn(8);
                LimpaClausulaIn(9);
            } catch (const std::exception &) {
                // The failure that ended the run is the one reported.
            }
            delete F_eDocImpressaoBoleto;
            F_eDocImpressaoBoleto = nullptr;
        }
    };

    // Q_Documentos_Financeiros selects its notes through key 7, so the key must be filled before
    // the query opens. The Close makes the Open run the SQL again for the present selection.
    LimpaClausulaIn(7);
    TQuery *selecao = selecionarNFe();
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        InsereClausulaIn(7, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    Q_Documentos_Financeiros->Close();
    Q_Documentos_Financeiros->Open();

    // Only the first row chooses the trade-bill text for the whole selection. The query sorts by
    // SEQUENCIAL_NOTA_SAIDA descending, so the note with the highest sequence decides.
    Q_Documentos_Financeiros->First();
    if (!Q_Documentos_Financeiros->IsEmpty()) {
        const QString ramo = RamoAtividadeEmpresa(campo(Q_Documentos_Financeiros, "CODIGO_EMPRESA").toDouble()).toUpper();
        // Companies outside FRIG and SOAP get the plain text. For those two, a MARCHANT count
        // above zero or a DISTRIBUIR of C picks the Marchant text: a count of 2 is enough whatever
        // DISTRIBUIR holds. The remaining cases go on to the commission test.
        if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP"))
            sql_impressao_duplicata = TextoDuplicataNotaFaturada(QStringLiteral("Q_Impressao_Duplicata"));
        else if (Q_Documentos_Financeiros->FieldByName(QStringLiteral("MARCHANT"))->AsFloat() > 0 ||
                 campo(Q_Documentos_Financeiros, "DISTRIBUIR") == QLatin1String("C"))
            sql_impressao_duplicata = TextoDuplicataNotaFaturada(QStringLiteral("Q_Duplicata_Marchant"));
        else {
            // This is a provisional choice. It is replaced when at least one order of the same
            // romaneio has a representative with ID_TIPO_COMISSAO 3.
            sql_impressao_duplicata = TextoDuplicataNotaFaturada(QStringLiteral("Q_Impressao_Duplicata_MetodoC"));
            // COUNT(*) without grouping returns one row even when nothing matches, so the first
            // field can be read without an empty test. A note without a romaneio counts 0 and
            // keeps the text chosen above.
            auto marchant = edoc_sql::abre(this,
                                           QStringLiteral("SELECT /*PRG#4111*/ COUNT(*) QUANTIDADE\n"
                                                          "  FROM NOVRA_VEN.PEDIDO P\n"
                                                          "  JOIN NOVRA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                                                          " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND R.ID_TIPO_COMISSAO = 3"),
                                           {{QStringLiteral("sequencial_romaneio"), Q_Documentos_Financeiros->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value()}});
            if (marchant->Fields(0)->AsInteger() > 0)
                sql_impressao_duplicata = TextoDuplicataNotaFaturada(QStringLiteral("Q_DuplicataSemTitulo"));
        }
    }

    // The rows are split between two keys: notes with DUPLICATA equal to S go under 8 for the
    // trade bills and the others under 9 for the slips. A note with no collection type comes out
    // of the query as N and so lands under 9. Both flags can be true in one run.
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    bool duplicatas = false, boletos = false;
    double empresa = 0;
    for (Q_Documentos_Financeiros->First(); !Q_Documentos_Financeiros->Eof(); Q_Documentos_Financeiros->Next()) {
        const QVariant seq = Q_Documentos_Financeiros->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
        if (campo(Q_Documentos_Financeiros, "DUPLICATA") == QLatin1String("S")) {
            InsereClausulaIn(8, seq);
            duplicatas = true;
        } else {
            InsereClausulaIn(9, seq);
            boletos = true;
        }
        // The assignment repeats per row, so the company of the last row remains. With the
        // descending order that is the note with the lowest sequence; with no rows it stays 0.
        empresa = Q_Documentos_Financeiros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    }

    // From here on, each exit clears the keys and frees the form, including the return for a
    // layout that is not accepted.
    Limpeza limpeza{this};
    delete F_eDocImpressaoBoleto;
    F_eDocImpressaoBoleto = CreateForm<TF_eDocImpressaoBoleto>();
    F_eDocImpressaoBoleto->Empresa = empresa;
    F_eDocImpressaoBoleto->SetEnviaBoletoApenasSeNaoExistir(0);

    if (duplicatas) {
        // A null or blank setting skips the trade bills without a message. Trimming and
        // upper-casing make the comparison indifferent to case and outer spaces, so " padrao "
        // matches PADRAO.
        const QVariant valor = ValorConfiguracao(QStringLiteral("imprime_duplicata"));
        const QString nome = valor.isNull() ? QString() : valor.toString().trimmed().toUpper();
        if (!nome.isEmpty()) {
            static const QStringList aceitos = {QStringLiteral("PADRAO"), QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_HONDARVO"),
                                                QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_LODRINHA"),
                                                QStringLiteral("EX_IMPRESSAO_DUPLICATA_HONDARVO")};
            // An unknown layout name ends the whole run: slips, vouchers and the pending report
            // are not reached either.
            if (!aceitos.contains(nome)) {
                MessageBox(QStringLiteral("Layout de Duplicata (") + nome +
                               QStringLiteral(") não homologado para o eDoc! Verifique os parametros de configuração do sistema."),
                           Caption(), MB_OK | MB_ICONWARNING);
                return;
            }
            if (nome == QLatin1String("PADRAO")) {
                F_eDocImpressaoBoleto->Q_Duplicata->Close();
                F_eDocImpressaoBoleto->Q_Duplicata->Open();
                if (!F_eDocImpressaoBoleto->Q_Duplicata->IsEmpty())
                    preview(this, F_eDocImpressaoBoleto->ppRpDuplicata);
            } else {
                // An unset hook and a hook that reports failure give the same message. Unlike the
                // refused name above, this does not return, so the run carries on with the slips.
                if (!impressaoDuplicata || !impressaoDuplicata(exportacaoDuplicata(nome), this))
                    MessageBox(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), Caption(), MB_OK | MB_ICONERROR);
            }
        }
    }

    // This runs whether or not trade bills were printed, and before the slips. An exception from
    // it would skip the slips, the vouchers and the report, and the two destructors would still do
    // their work.
    verificaSelecaoAutorizada(selecionarNFe());

    if (boletos) {
        // titulosBaixados reads key 9, so the key must still hold the slip notes here; clearing it
        // earlier would make the answer true for lack of rows.
        if (titulosBaixados()) {
            MessageBox(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no programa de "
                                      "Títulos a Receber."),
                       Caption(), MB_OK | MB_ICONWARNING);
        } else if (contasBoletoHomologadas()) {
            if (geracaoBoletos)
                geracaoBoletos(*F_eDocImpressaoBoleto, opVisualizar);
            else
                F_eDocImpressaoBoleto->GerenciarGeracaoBoleto(opVisualizar, true, false);
        }
    }

    // Vouchers are looked up for the last row of the selection only, not for each selected note.
    // With an empty selection the parameter is null, and since an SQL comparison with null matches
    // nothing, QVoucher opens empty and no preview appears.
    TQuery *nfe = selecionarNFe();
    nfe->Last();
    QVoucher->Close();
    QVoucher->ParamByName(QStringLiteral("ID_NOTAFISCAL"))->SetValue(nfe->IsEmpty() ? QVariant() : nfe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    QVoucher->Open();
    if (!QVoucher->IsEmpty())
        preview(this, ppVoucher);

    // The cleanup is done here explicitly so that a failure in clearing the keys reaches the
    // caller, whereas the destructor swallows it. The pointer must be set to null after the
    // delete, because Limpeza deletes it once more when the handler ends.
    LimpaClausulaIn(7);
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    delete F_eDocImpressaoBoleto;
    F_eDocImpressaoBoleto = nullptr;

    // Q_Relatorio depends on key 14, which this handler neither fills nor clears; the rows left
    // there by other code determine the customers.
    try {
        Q_Relatorio->Close();
        Q_Relatorio->Open();
        if (!Q_Relatorio->IsEmpty())
            preview(this, ppRelatorio);
    } catch (const std::exception &) {
        // The pending-stub report is a reminder; its failure stops nothing.
    }
}

// Counts the titles linked to the notes under key 9 that have no DATA_BAIXA. Of three titles with
// one still open the count is 1 and the answer false. Notes without a linked title also count 0
// and so give true.
bool TF_eDoc::titulosBaixados()
{
    auto q = edoc_sql::abre(this,
                            QStringLiteral("SELECT /*PRG#4238*/ COUNT(*) ABERTOS\n"
                                           "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
                                           "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                                           " WHERE R.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 9)\n"
                                           "   AND T.DATA_BAIXA IS NULL"),
                            {});
    return q->Fields(0)->AsInteger() == 0;
}

// The selection is checked as a whole before the loop, so nothing opens if that check throws.
void TF_eDoc::BtnCertificadosClick(QObject *)
{
    TQuery *selecao = selecionarNFe();
    verificaSelecaoAutorizada(selecao);
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        // The hook, when set, is called once per note while the selection stands on that note's
        // row.
        if (certificadoNota) {
            certificadoNota(this);
            continue;
        }
        // One form per note, the note being the current row of the selection.
        auto *form = CreateForm<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(this, selecao);
        F_Rel_Nota_Avulsa_Certificado_Inspecao = form;
        // An exception frees this note's form and then leaves the loop, so the notes after it get
        // no form.
        try {
            form->ShowModal();
        } catch (...) {
            delete form;
            throw;
        }
        delete form;
    }
}

// Creates the datasets and reports that btnDocumentosClick uses without null tests, so it must
// have run before that handler. The SQL here and the keys filled there form one contract: a key
// number changed on one side must change on the other.
void TF_eDoc::criaDocumentos()
{
    // The LEFT JOINs keep notes that have no romaneio or order. The collection type of the order
    // wins over the note's own through NVL. MARCHANT counts the romaneio's orders whose
    // representative is the same entity as the customer, under a commission type with COMPOSICAO
    // R. The sort order matters to the caller, which takes its layout from the first row.
    Q_Documentos_Financeiros = consulta(
        this, "Q_Documentos_Financeiros",
        QStringLiteral("SELECT /*PRG#4111*/ NS.CODIGO_EMPRESA, R.DISTRIBUIR, NS.SEQUENCIAL_ROMANEIO,\n"
                       "       (SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P2\n"
                       "          JOIN NOVRA_VEN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE\n"
                       "          JOIN NOVRA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO\n"
                       "          JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P2.CODIGO_CLIENTE\n"
                       "         WHERE P2.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO AND TC.COMPOSICAO = 'R'\n"
                       "           AND RP.ID_ENTIDADE = C.ID_ENTIDADE) MARCHANT,\n"
                       "       CASE WHEN EC.TIPO = 'CA' THEN 'S' ELSE 'N' END DUPLICATA, NS.SEQUENCIAL_NOTA_SAIDA\n"
                       "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                       "  LEFT JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
                       "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                       "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, NS.ID_ESPECIE_COBRANCA)\n"
                       " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 7)\n"
                       " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC"));
    // Only unused vouchers qualify, and the NVL makes a null VOUCHER_UTILIZADO count as unused.
    QVoucher = consulta(this, "QVoucher",
                        QStringLiteral("SELECT /*PRG#4111*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.CODIGO_EMPRESA, B.SEQUENCIAL_PEDIDO, B.VALOR_VOUCHER,\n"
                                       "       NF.NUMERO_DOCUMENTO, NF.SERIE\n"
                                       "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                                       "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = B.ID_NOTA_FISCAL\n"
                                       " WHERE B.ID_NOTA_FISCAL = :ID_NOTAFISCAL AND B.OPCAO_DEVOLUCAO = 'C' AND NVL(B.VOUCHER_UTILIZADO, 0) = 0\n"
                                       " ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV"));
    // Lists notes with no NOTA_SAIDA_CANHOTO row for the customers found under key 14, including
    // their notes from other romaneios. With CANHOTO_PENDENTE_DIAS at 5 and today the 20th, notes
    // dated up to the 15th appear; a null setting means no waiting days. NVL on SITUACAO keeps
    // notes where it is null, which a bare <> would drop. Companies without the print flag set to
    // 1 yield no rows, so the report stays closed.
    Q_Relatorio = consulta(
        this, "Q_Relatorio",
        QStringLiteral("SELECT /*PRG#4111*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.DATA_SAIDA, C.CODIGO_CLIENTE, C.RAZAO_SOCIAL\n"
                       "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                       "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                       "  JOIN NOVRA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
                       " WHERE NS.CODIGO_CLIENTE IN (SELECT N2.CODIGO_CLIENTE FROM NOVRA_MAT.NOTA_SAIDA N2\n"
                       "                              WHERE N2.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14))\n"
                       "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA_CANHOTO K WHERE K.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)\n"
                       "   AND NS.DATA_SAIDA <= TRUNC(SYSDATE) - NVL(PV.CANHOTO_PENDENTE_DIAS, 0)\n"
                       "   AND NVL(NS.SITUACAO, ' ') <> 'C' AND NVL(PV.IMPRIME_CANHOTO_PENDENTE_FAT, 0) = 1\n"
                       " ORDER BY C.RAZAO_SOCIAL, NS.NOTA_SAIDA"));

    ppVoucher = new TCustomReport(this);
    ppVoucher->setObjectName(QStringLiteral("ppVoucher"));
    ppVoucher->DataSet = QVoucher;
    ppVoucher->ReportTitle = QStringLiteral("Voucher");
    TReportBand *cab = ppVoucher->Band(TBandType::rbPageHeader);
    cab->Height = 20;
    carregaLogo(logo(cab));
    rotulo(cab, 40, 4, 120, QStringLiteral("VOUCHER DE DEVOLUÇÃO"), true);
    TReportBand *det = ppVoucher->Band(TBandType::rbDetail);
    det->Height = 8;
    // Each value starts where its label ends: 0 + 20 = 20, 55 + 25 = 80 and 115 + 20 = 135.
    // Widening a label means moving its value as well.
    rotulo(det, 0, 1, 20, QStringLiteral("NF-e:"));
    texto(det, QVoucher, QStringLiteral("NUMERO_DOCUMENTO"), 20, 1, 30);
    rotulo(det, 55, 1, 25, QStringLiteral("Boletim:"));
    texto(det, QVoucher, QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), 80, 1, 30);
    rotulo(det, 115, 1, 20, QStringLiteral("Valor:"));
    texto(det, QVoucher, QStringLiteral("VALOR_VOUCHER"), 135, 1, 40, QStringLiteral("#,##0.00"));

    ppRelatorio = new TCustomReport(this);
    ppRelatorio->setObjectName(QStringLiteral("ppRelatorio"));
    ppRelatorio->DataSet = Q_Relatorio;
    ppRelatorio->ReportTitle = QStringLiteral("Canhotos Pendentes");
    TReportBand *cab2 = ppRelatorio->Band(TBandType::rbPageHeader);
    cab2->Height = 20;
    carregaLogo(logo(cab2));
    rotulo(cab2, 40, 4, 140, QStringLiteral("CANHOTOS DE ENTREGA PENDENTES"), true);
    // These headings start at 0, 30 and 60, the same positions as the detail fields below, so a
    // column has to be moved in both bands.
    rotulo(cab2, 0, 14, 25, QStringLiteral("Nota"), true);
    rotulo(cab2, 30, 14, 25, QStringLiteral("Saída"), true);
    rotulo(cab2, 60, 14, 120, QStringLiteral("Cliente"), true);
    TReportBand *det2 = ppRelatorio->Band(TBandType::rbDetail);
    det2->Height = 6;
    texto(det2, Q_Relatorio, QStringLiteral("NOTA_SAIDA"), 0, 0, 25);
    texto(det2, Q_Relatorio, QStringLiteral("DATA_SAIDA"), 30, 0, 25, QStringLiteral("dd/mm/yyyy"));
    texto(det2, Q_Relatorio, QStringLiteral("RAZAO_SOCIAL"), 60, 0, 120);
}
