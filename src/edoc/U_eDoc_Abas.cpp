// Page changes (the buttons, the print label, the connection and mode of the page's kind), the
// trip page of a load list with the CT-e of its notes, the trip page's undo and observations
// buttons, and the user's choice of printing through the document manager with a named printer.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_ImpressaoUtil.h"
#include "edoc/U_eDoc_SQL.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QBoxLayout>

using namespace edoc_impressao;

namespace {

// Must equal the WHERE line in Q_Viagem's SQL character for character, line break included,
// because criaAbas searches for it there. If the two differ, the replacement changes nothing and
// Q_ViagemCteNfe has no sequencial_romaneio parameter.
const QString kWhereViagem = QStringLiteral(" WHERE V.ID_CTE_VIAGEM IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14)\n");

// Moves a control sideways only, keeping its height on the form; a null pointer is skipped.
void posicao(QWidget *w, int left)
{
    if (w)
        w->move(left, w->y());
}

}  // namespace

// Builds the queries, buttons and event links of the pages. It reads Q_Viagem, Q_Romaneio,
// TabSheetViagem and PageControl1, so these must exist first. It is meant for one call per
// workspace: a second one would wrap the event handlers again and add another pair of buttons.
void TF_eDoc::criaAbas()
{
    // The trips of a load list's notes, and their CT-e with the columns of the trip page.
    Q_ViagensRomaneio = consulta(this, "Q_ViagensRomaneio",
                                 QStringLiteral("SELECT /*PRG#4123*/ DISTINCT C.ID_CTE_VIAGEM\n"
                                                "  FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO CV\n"
                                                "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = CV.ID_CTE\n"
                                                "  JOIN NOVRA_FIS.VIAGEM_PEDIDO VP ON VP.ID_VIAGEM_PEDIDO = CV.ID_VIAGEM_PEDIDO\n"
                                                "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = VP.ID_NOTA_FISCAL\n"
                                                " WHERE NS.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND C.ID_CTE_VIAGEM IS NOT NULL\n"
                                                " ORDER BY C.ID_CTE_VIAGEM"));
    // The load list query is made from the trip query's own text, so both return the same columns
    // and can stand in for each other; only the filter changes, from chosen trips to the CT-e of a
    // load list's notes.
    QString viagem = Q_Viagem->SQL.Text();
    viagem.replace(kWhereViagem, QStringLiteral(" WHERE C.ID_CTE IN (SELECT CV.ID_CTE FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO CV\n"
                                                "                      JOIN NOVRA_FIS.VIAGEM_PEDIDO VP ON VP.ID_VIAGEM_PEDIDO = CV.ID_VIAGEM_PEDIDO\n"
                                                "                      JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = VP.ID_NOTA_FISCAL\n"
                                                "                     WHERE NS.SEQUENCIAL_ROMANEIO = :sequencial_romaneio)\n"));
    Q_ViagemCteNfe = consulta(this, "Q_ViagemCteNfe", viagem);
    for (TQuery *q : {Q_Viagem, Q_ViagemCteNfe}) {
        // A handler already set is captured by value and still runs first; plain assignment would
        // drop it. Q_Romaneio's AfterScroll is chained in the same way below.
        const TDataSetNotifyEvent antes = q->AfterOpen;
        q->AfterOpen = [this, antes](TDataSet *ds) {
            if (antes)
                antes(ds);
            Q_ViagemAfterOpen(ds);
        };
    }
    Q_UsuarioPreferencias = consulta(this, "Q_UsuarioPreferencias",
                                     QStringLiteral("SELECT /*PRG#4123*/ ID_ENTIDADE, ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA\n"
                                                    "  FROM NOVRA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :id_entidade"));

    btnDesfazerFaturamentoCTe = new TButton(TabSheetViagem, QStringLiteral("Desfazer Manifestação"));
    btnDesfazerFaturamentoCTe->setObjectName(QStringLiteral("btnDesfazerFaturamentoCTe"));
    btnDesfazerFaturamentoCTe->OnClick = [this](QObject *s) { btnDesfazerFaturamentoCTeClick(s); };
    btnObservacoesViagem = new TButton(TabSheetViagem, QStringLiteral("Observações"));
    btnObservacoesViagem->setObjectName(QStringLiteral("btnObservacoesViagem"));
    btnObservacoesViagem->OnClick = [this](QObject *s) { btnObservacoesViagemClick(s); };
    // With a layout that is not a box the cast gives null, and the two buttons stay children of
    // the page without a place in a row.
    if (auto *l = qobject_cast<QBoxLayout *>(TabSheetViagem->layout())) {
        auto *b = new QHBoxLayout;
        b->addWidget(btnDesfazerFaturamentoCTe);
        b->addWidget(btnObservacoesViagem);
        b->addStretch(1);
        l->addLayout(b);
    }

    const TDataSetNotifyEvent rolagem = Q_Romaneio->AfterScroll;
    Q_Romaneio->AfterScroll = [this, rolagem](TDataSet *ds) {
        if (rolagem)
            rolagem(ds);
        Q_RomaneioAfterScroll(ds);
    };
    // Changes made while the workspace is being set up belong to its entry points.
    PageControl1->OnChange = [this](QObject *s) {
        if (isVisible())
            PageControl1Change(s);
    };
    CheckUtilizaImpressaoEdoc->OnClick = [this](QObject *s) { CheckUtilizaImpressaoEdocClick(s); };
    // activated comes only from a choice by the user, not from setCurrentIndex, so filling the
    // list in carregarImpressoras does not overwrite the remembered printer.
    QObject::connect(ComboBoxImpressoras, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ComboBoxImpressorasCloseUp(ComboBoxImpressoras); });
}

void TF_eDoc::PageControl1Change(QObject *) { configurarAbaAtiva(); }

// Sets buttons, print label, manager, modes and status for the trip, load list and MDF-e pages;
// another page leaves them as they are. In each branch the manager is configured before the modes
// are loaded and the status is asked, an order to keep when adding a page.
void TF_eDoc::configurarAbaAtiva()
{
    TTabSheet *p = PageControl1->ActivePage();
    if (p == TabSheetViagem) {
        // The parameter exists only once habilitaEdoc_Nfe_Cte has put the load list text into
        // Q_Viagem. With the trip text the rows stay as they were opened, since setting a missing
        // parameter must be avoided.
        if (v_sequencial_romaneio_viagem != 0 && Q_Viagem->Params.FindParam(QStringLiteral("sequencial_romaneio"))) {
            Q_Viagem->Close();
            Q_Viagem->ParamByName(QStringLiteral("sequencial_romaneio"))->SetValue(v_sequencial_romaneio_viagem);
            Q_Viagem->Open();
        }
        // A row is needed because the issuer's CNPJ is read from it; without one the buttons and
        // the manager keep their former state.
        if (Q_Viagem->Active() && !Q_Viagem->IsEmpty()) {
            btnComprovantes->hide();
            btnTermoCompromisso->hide();
            btnEncerra->hide();
            btnCertificados->hide();
            btnDocumentos->show();
            btnPreview->show();
            btnExportaXml->show();
            btnInutiliza->show();
            LblDanfeDacte->setText(QStringLiteral("DACTE"));
            // Label and print button move together, one pixel apart: 273 and 274 here and on the
            // load list page, 350 and 351 on the MDF-e page.
            posicao(LblDanfeDacte, 273);
            posicao(btnImprime, 274);
            configurarManager(Q_Viagem->FieldByName(QStringLiteral("CNPJ"))->Value());
            carregarModosCTe();
            consultarStatusCTe();
        }
    } else if (p == TabSheetRomaneio) {
        btnComprovantes->show();
        btnDocumentos->show();
        btnTermoCompromisso->show();
        btnPreview->show();
        btnExportaXml->show();
        btnInutiliza->show();
        btnEncerra->hide();
        btnCertificados->hide();
        LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
        posicao(LblDanfeDacte, 273);
        posicao(btnImprime, 274);
        configurarManager(QVariant());
        carregarModosNFe();
        consultarStatusNFe();
    } else if (p == TabSheetMDFe) {
        // The list is read again at each entry, so MDF-e changed since the last visit appear with
        // their present state.
        Q_MDFe->Close();
        Q_MDFe->Open();
        btnInserirCondutor->hide();
        btnComprovantes->hide();
        btnDocumentos->hide();
        btnTermoCompromisso->hide();
        btnPreview->hide();
        btnInutiliza->hide();
        btnCertificados->hide();
        btnEncerra->show();
        btnExportaXml->show();
        LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
        posicao(LblDanfeDacte, 350);
        posicao(btnImprime, 351);
        // The buttons above are set even for an empty list; only the manager, modes and status
        // wait for a row, which supplies EMITENTE_CNPJ.
        if (!Q_MDFe->IsEmpty()) {
            configurarManager(Q_MDFe->FieldByName(QStringLiteral("EMITENTE_CNPJ"))->Value());
            carregarMotivosContingencia();
            comboModo->SetItems({QStringLiteral("Normal"), QStringLiteral("Contingência")});
            consultarStatusMDFe();
        }
    }
}

void TF_eDoc::Q_RomaneioAfterScroll(TDataSet *dataSet)
{
    if (!dataSet->Active() || dataSet->IsEmpty())
        return;
    const int romaneio = dataSet->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger();
    // Scrolling can be signalled again for the same load list, for instance when the query is
    // reopened. Moving from 120 to 121 looks for trips, while staying on 120 costs no query.
    if (romaneio == v_sequencial_romaneio_selecionado)
        return;
    v_sequencial_romaneio_selecionado = romaneio;
    verificarViagemRomaneio(romaneio);
}

void TF_eDoc::verificarViagemRomaneio(int sequencial_romaneio)
{
    Q_ViagensRomaneio->Close();
    Q_ViagensRomaneio->ParamByName(QStringLiteral("sequencial_romaneio"))->SetValue(sequencial_romaneio);
    Q_ViagensRomaneio->Open();
    if (Q_ViagensRomaneio->IsEmpty())
        return;
    Q_ViagensRomaneio->First();
    // The query sorts by trip, so this is the lowest number: with trips 31 and 45 it keeps 31,
    // although the trip page shows the CT-e of both.
    v_id_viagem_romaneio = Q_ViagensRomaneio->FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsInteger();
    // A value other than 0 tells configurarAbaAtiva to refresh the trip page by load list, and
    // desfazerFaturamentoCTe to check which undo procedure applies.
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(int sequencial_romaneio)
{
    Q_Viagem->Close();
    // The text is moved into Q_Viagem instead of using the other query directly, so that whatever
    // works on Q_Viagem, its AfterOpen handler included, goes on with the same object. The new
    // text brings its own parameter, which is therefore set after it.
    Q_Viagem->SQL.SetText(Q_ViagemCteNfe->SQL.Text());
    Q_Viagem->ParamByName(QStringLiteral("sequencial_romaneio"))->SetValue(sequencial_romaneio);
    Q_Viagem->Open();
    m_viagemRomaneio = true;
    if (!Q_Viagem->IsEmpty())
        TabSheetViagem->SetTabVisible(true);
}

// Runs after each opening of either trip query. A column missing from the result is skipped; the
// others get grouped thousands and two decimals.
void TF_eDoc::Q_ViagemAfterOpen(TDataSet *dataSet)
{
    for (const char *nome : {"VALOR_TOTAL_CARGA", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(nome)))
            f->DisplayFormat = QStringLiteral("#,0.00");
}

// Permission, selection and question all come before the buttons are disabled, so leaving at one
// of them needs no restoring. After that point both the normal end and the catch must enable them
// again.
void TF_eDoc::btnDesfazerFaturamentoCTeClick(QObject *)
{
    VerificaPermissaoCTe();
    TQuery *selecao = selecionarCTe();
    verificaSelecaoFaturamento(selecao);
    if (MessageBox(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    habilitarBotoes(false, false);
    TQuery *aba = queryAbaAtiva();
    try {
        const int viagem = Q_Viagem->Active() && !Q_Viagem->IsEmpty() ? Q_Viagem->FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsInteger() : 0;
        // The marked ids are gathered before the first undo, so the calls run from a fixed list
        // and do not depend on the cursor of the page's query.
        QList<double> ctes;
        for (aba->First(); !aba->Eof(); aba->Next())
            if (aba->FieldByName(QStringLiteral("SEL"))->AsInteger() == 1)
                ctes << aba->FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        // Each call commits by itself. If the third of five fails, the first two stay undone and
        // the last two are not tried.
        for (double cte : ctes)
            desfazerFaturamentoCTe(viagem, cte);
    } catch (...) {
        // Buttons and marks are put right for any kind of exception, which is then passed on so
        // that the error is still reported and the completion message is not shown.
        habilitarBotoes(true, true);
        remarcarCTe(aba);
        throw;
    }
    MessageBox(QStringLiteral("Processamento Concluído!"), Caption(), MB_OK | MB_ICONINFORMATION);
    remarcarNotas(aba);
    habilitarBotoes(true, true);
}

// Undoes one CT-e by one of two procedures. Trip 31 and CT-e 900 without a load list run
// DESFATURAR_CTE(31, 900); with a load list that has trips the call is DESFATURAR_CTE_ROMANEIO(0,
// 900) and the trip is not used. The COMMIT inside the block also ends whatever the session had
// pending.
void TF_eDoc::desfazerFaturamentoCTe(int id_viagem, double id_cte)
{
    bool romaneio = false;
    // The trips are asked again for each CT-e, so the choice follows what the database holds now
    // and not what was found when the load list was scrolled to.
    if (v_sequencial_romaneio_viagem != 0) {
        Q_ViagensRomaneio->Close();
        Q_ViagensRomaneio->ParamByName(QStringLiteral("sequencial_romaneio"))->SetValue(v_sequencial_romaneio_viagem);
        Q_ViagensRomaneio->Open();
        romaneio = !Q_ViagensRomaneio->IsEmpty();
    }
    auto q = NovaConsulta(romaneio ? QStringLiteral("BEGIN\n  novra_fis.pkg_cte.DESFATURAR_CTE_ROMANEIO(0, :id_cte);\n  COMMIT;\nEND;")
                                   : QStringLiteral("BEGIN\n  novra_fis.pkg_cte.DESFATURAR_CTE(:id_viagem, :id_cte);\n  COMMIT;\nEND;"));
    // The load list block has no :id_viagem, so the parameter is set only for the other text.
    if (!romaneio)
        q->ParamByName(QStringLiteral("id_viagem"))->SetValue(id_viagem);
    q->ParamByName(QStringLiteral("id_cte"))->SetValue(id_cte);
    q->ExecSQL();
}

// Stops the caller with EAbort after its own message, when the selection is empty or when a single
// CT-e has a SITUACAO other than D. On success the cursor is left at the end of the selection.
void TF_eDoc::verificaSelecaoObservacoesCTe(TQuery *selecao)
{
    if (selecao->IsEmpty()) {
        MessageBox(QStringLiteral("Selecione um conhecimento para prosseguir!"), Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        if (campo(selecao, "SITUACAO") != QLatin1String("D")) {
            MessageBox(QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"), Caption(),
                       MB_OK | MB_ICONWARNING);
            throw EAbort();
        }
}

void TF_eDoc::btnObservacoesViagemClick(QObject *)
{
    TQuery *selecao = selecionarCTe();
    verificaSelecaoObservacoesCTe(selecao);
    // The check has run to the end, so the cursor must go back before an id is read; the dialog
    // opens with the text of the first selected CT-e.
    selecao->First();
    abrirObservacoes(QStringLiteral("CT"), selecao->FieldByName(QStringLiteral("ID_CTE"))->Value());
}

// --- Printing preference ------------------------------------------------------------------------

double TF_eDoc::entidadePreferenciaUsuario()
{
    // Both sides are compared in upper case and the login is trimmed, so " usr1 " finds USR1.
    // Without an employee row the result is 0, which then serves as the preference key.
    auto f = edoc_sql::abre(this, QStringLiteral("SELECT /*PRG#4123*/ ID_ENTIDADE FROM NOVRA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = :usuario"),
                            {{QStringLiteral("usuario"), UsuarioBanco().trimmed().toUpper()}});
    return f->IsEmpty() ? 0 : f->Fields(0)->AsFloat();
}

void TF_eDoc::carregarPreferenciasImpressao()
{
    ComboBoxImpressoras->clear();
    m_entidadePreferencia = entidadePreferenciaUsuario();
    // Emptied so that CheckUtilizaImpressaoEdocClick takes the printer from the row just read and
    // not from an earlier choice.
    m_impressoraPreferencia.clear();
    Q_UsuarioPreferencias->Close();
    Q_UsuarioPreferencias->ParamByName(QStringLiteral("id_entidade"))->SetValue(m_entidadePreferencia);
    Q_UsuarioPreferencias->Open();
    if (Q_UsuarioPreferencias->IsEmpty()) {
        auto q = NovaConsulta(QStringLiteral("INSERT /*PRG#4123*/ INTO NOVRA.USUARIO_PREFERENCIAS (ID_ENTIDADE, ID_USUARIO_PREFERENCIAS, "
                                             "UTILIZA_IMPRESSAO_EDOC) VALUES (:id_entidade, :id, 0)"));
        q->ParamByName(QStringLiteral("id_entidade"))->SetValue(m_entidadePreferencia);
        q->ParamByName(QStringLiteral("id"))->SetValue(ProximoSequencial(QStringLiteral("NOVRA.SQ_USUARIO_PREFERENCIAS")));
        q->ExecSQL();
        // The result opened before the insert is still empty; reading the new row, and the later
        // update in gravarPreferenciasImpressao, need it opened again.
        Q_UsuarioPreferencias->Close();
        Q_UsuarioPreferencias->Open();
    }
    const bool utiliza = Q_UsuarioPreferencias->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger() != 0;
    {
        // Signals are held back while the box is set, so that the click handler runs at most once,
        // by the direct call below.
        const QSignalBlocker b(CheckUtilizaImpressaoEdoc);
        CheckUtilizaImpressaoEdoc->SetChecked(utiliza);
    }
    if (utiliza)
        CheckUtilizaImpressaoEdocClick(CheckUtilizaImpressaoEdoc);
    else
        ComboBoxImpressoras->hide();
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick(QObject *)
{
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        ComboBoxImpressoras->show();
        TQuery *aba = queryAbaAtiva();
        // The printers belong to a company: that of the current document when the page has one,
        // otherwise the current company.
        const QVariant empresa = aba && aba->Active() && !aba->IsEmpty() ? aba->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : EmpresaAtual();
        auto p = edoc_sql::abre(this, QStringLiteral("SELECT /*PRG#4123*/ IMPRESSORAS_EDOC FROM NOVRA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :e"),
                                {{QStringLiteral("e"), empresa}});
        // The stored printer is used only while none is remembered. A choice made in this session
        // therefore survives clearing and ticking the box again.
        if (m_impressoraPreferencia.isEmpty() && Q_UsuarioPreferencias->Active() && !Q_UsuarioPreferencias->IsEmpty())
            m_impressoraPreferencia = campo(Q_UsuarioPreferencias, "IMPRESSORA");
        const QString atual = m_impressoraPreferencia;
        carregarImpressoras(p->IsEmpty() ? QString() : p->Fields(0)->AsString(), atual);
    } else {
        ComboBoxImpressoras->clear();
        ComboBoxImpressoras->hide();
    }
}

// Splits the list at semicolons and drops blanks: "LASER1; LASER2;" gives two items. With LASER2
// as atual, index 1 is chosen; an unknown name falls back to index 0, and an empty list to -1. The
// match is case sensitive.
void TF_eDoc::carregarImpressoras(const QString &lista, const QString &atual)
{
    ComboBoxImpressoras->clear();
    QStringList nomes;
    for (const QString &n : lista.split(QLatin1Char(';')))
        if (!n.trimmed().isEmpty())
            nomes << n.trimmed();
    ComboBoxImpressoras->SetItems(nomes);
    const int i = nomes.indexOf(atual.trimmed());
    ComboBoxImpressoras->setCurrentIndex(nomes.isEmpty() ? -1 : (i < 0 ? 0 : i));
}

void TF_eDoc::ComboBoxImpressorasCloseUp(QObject *) { m_impressoraPreferencia = ComboBoxImpressoras->currentText(); }

void TF_eDoc::gravarPreferenciasImpressao()
{
    // A closed query means the preferences were not loaded, so neither the check box nor the
    // entity holds anything worth writing.
    if (!Q_UsuarioPreferencias->Active())
        return;
    const bool utiliza = CheckUtilizaImpressaoEdoc->Checked();
    QString impressora;
    // The remembered printer steps in when the list is empty, so a company without printers does
    // not erase the stored name. With the box cleared the name stays empty and is written as NULL.
    if (utiliza)
        impressora = !ComboBoxImpressoras->currentText().isEmpty() ? ComboBoxImpressoras->currentText() : m_impressoraPreferencia;
    const bool existe = !Q_UsuarioPreferencias->IsEmpty();
    auto q = NovaConsulta(existe ? QStringLiteral("UPDATE /*PRG#4123*/ NOVRA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :utiliza, IMPRESSORA = :impressora "
                                                  "WHERE ID_ENTIDADE = :id_entidade")
                                 : QStringLiteral("INSERT /*PRG#4123*/ INTO NOVRA.USUARIO_PREFERENCIAS (ID_ENTIDADE, ID_USUARIO_PREFERENCIAS, "
                                                  "UTILIZA_IMPRESSAO_EDOC, IMPRESSORA) VALUES (:id_entidade, NOVRA.SQ_USUARIO_PREFERENCIAS.NEXTVAL, :utiliza, :impressora)"));
    q->ParamByName(QStringLiteral("utiliza"))->SetValue(utiliza ? 1 : 0);
    q->ParamByName(QStringLiteral("impressora"))->SetValue(impressora.isEmpty() ? QVariant() : QVariant(impressora));
    q->ParamByName(QStringLiteral("id_entidade"))->SetValue(m_entidadePreferencia);
    q->ExecSQL();
    // Commits only if a transaction is open on the shared connection, and then together with any
    // other work pending in it.
    if (TDatabase *db = DataModule_Library ? DataModule_Library->Database1 : nullptr; db && db->InTransaction())
        db->Commit();
}

// The base form handles the close first, then the preference is saved. A failed save must not get
// out of here, or the progress text would not be cleared and closing would be disturbed.
void TF_eDoc::FormClose(TCloseAction &action)
{
    TF_Single_Form5::FormClose(action);
    try {
        gravarPreferenciasImpressao();
    } catch (const std::exception &) {
        // The preference is kept for the next time; closing goes on.
    }
    RichProgresso->clear();
}
