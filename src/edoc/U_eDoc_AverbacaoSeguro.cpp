// Cargo-insurance endorsement of the ticked CT-e (and of the sent, resolved or cancelled ones),
// the retry of pending endorsement cancellations, and the write-back of the insurer's answers
// to the CT-e's insurance, the trip order's insurance and the MDF-e endorsement lists.
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "edoc/U_AverbacaoSeguro.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Averbacao.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QLayout>
#include <memory>

namespace {

const QColor kVerde(0, 128, 0);

// Builds one of this unit's persistent queries, bound to the Data_Base alias and left closed. The
// name and the SQL are set here, while parameters are bound by the method that runs it.
TQuery *consultaAverbacao(QObject *dono, const QString &nome, const QString &sql)
{
    auto *q = new TQuery(dono);
    q->SetName(nome);
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.SetText(sql);
    return q;
}

// The send, resolve and cancel flows reach the workspace's own run through the interface.
class TAverbacaoWorkspace : public QObject, public IAverbacaoSeguroCTe {
public:
    // Passing the workspace as the QObject parent ties this adapter's life to it, so m_f is a
    // plain back pointer and nothing has to delete the adapter by hand.
    explicit TAverbacaoWorkspace(TF_eDoc *f) : QObject(f), m_f(f) {}
    void averbarSeguroCTe(TQuery *selecao) override { m_f->averbarSeguroCTeFacade(selecao); }

private:
    TF_eDoc *m_f;
};

}  // namespace

// Builds the two tab buttons, the three prepared queries and the adapter behind averbacaoSeguro.
// TabSheetCTe and TabSheetViagem must already exist, since the buttons are created as their
// children.
void TF_eDoc::criaAverbacaoSeguro()
{
    // Lists cancelled CT-e whose endorsement still has to be cancelled at the insurer. The
    // subquery looks at the lowest insurance row in situation 'P', and that very row must have
    // RESPONSAVEL_SEGURO 4 and hold an earlier endorsement answer. The insurer's day window counts
    // whole days since issue: with NUMERO_DIA_ENVIO = 5 a CT-e issued 5 days ago is listed (5 >=
    // 5) and one issued 6 days ago is not.
    Q_CtePendenteAverbacaoSeguro = consultaAverbacao(
        this, QStringLiteral("Q_CtePendenteAverbacaoSeguro"),
        QStringLiteral("SELECT /*PRG#4121*/ C.ID_CTE\n"
                       "  FROM NOVRA_FIS.CTE C\n"
                       "  JOIN NOVRA_FIS.CTE_SEGURO CS ON CS.ID_CTE = C.ID_CTE\n"
                       "  JOIN NOVRA_FIS.SEGURADORA S ON S.ID_SEGURADORA = CS.ID_SEGURADORA\n"
                       " WHERE C.SITUACAO = 'C'\n"
                       "   AND CS.ID_CTE_SEGURO = (SELECT MIN(X.ID_CTE_SEGURO) FROM NOVRA_FIS.CTE_SEGURO X\n"
                       "                            WHERE X.ID_CTE = C.ID_CTE AND X.SITUACAO_AVERBACAO = 'P')\n"
                       "   AND CS.RESPONSAVEL_SEGURO = 4\n"
                       "   AND CS.XML_RETORNO_AVERBACAO IS NOT NULL\n"
                       "   AND S.BO_ENVIAR_AVERBACAO_PENDENTE = 1\n"
                       "   AND S.NUMERO_DIA_ENVIO >= TRUNC(SYSDATE) - TRUNC(C.DATA_EMISSAO)\n"
                       " ORDER BY C.ID_CTE"));
    // The block commits by itself, so the new list entry, along with whatever else is pending on
    // the same session, is final as soon as ExecSQL returns.
    Q_insereAverbacao = consultaAverbacao(this, QStringLiteral("Q_insereAverbacao"),
                                          QStringLiteral("BEGIN\n"
                                                         "  INSERT INTO NOVRA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO)\n"
                                                         "  VALUES (NOVRA_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, :id_mdfe_seguro, :numero_averbacao);\n"
                                                         "  COMMIT;\n"
                                                         "END;"));
    // Deletes by the entry's own key, so one run removes at most one number. It commits inside the
    // block like the insert above.
    Q_ExcluiAverbacao = consultaAverbacao(this, QStringLiteral("Q_ExcluiAverbacao"),
                                          QStringLiteral("BEGIN\n"
                                                         "  DELETE FROM NOVRA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO_AVERBACAO = :id_mdfe_seguro_averbacao;\n"
                                                         "  COMMIT;\n"
                                                         "END;"));
    // Both buttons share this builder and one handler. The button joins the tab's layout when
    // there is one, which criaAbasCTe provides for these two tabs; without a layout it is still a
    // child of the tab but nothing positions it.
    auto botaoAverbar = [this](TTabSheet *aba, const QString &nome) {
        auto *b = new TButton(aba, QStringLiteral("Averbar Seguro"));
        b->setObjectName(nome);
        if (aba->layout())
            aba->layout()->addWidget(b);
        // The handler doesn't look at the sender: selecionarCTe decides from the active tab which
        // grid the ticks are read from, so both buttons can call the same code.
        b->OnClick = [this](QObject *s) { btnAverbarSeguroClick(s); };
        return b;
    };
    btnAverbarSeguro = botaoAverbar(TabSheetCTe, QStringLiteral("btnAverbarSeguro"));
    btnAverbarSeguroManual = botaoAverbar(TabSheetViagem, QStringLiteral("btnAverbarSeguroManual"));
    averbacaoSeguro = new TAverbacaoWorkspace(this);
}

// Endorses the ticked CT-e of the active tab. It loads the ticks through selecionarCTe and hands
// the resulting query to averbarSeguroCTeFacade, the same entry the send, resolve and cancel flows
// reach through the adapter.
void TF_eDoc::btnAverbarSeguroClick(QObject *)
{
    // Checked before the log is cleared or the selection rebuilt, so a refused click leaves both
    // as they were.
    if (FSemControle) {
        MessageBox(QStringLiteral("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle."), Caption(),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    try {
        RichProgresso->Clear();
        exibirLog(QStringLiteral("Iniciando processo de Averbação Seguro CTe..."), clr::clBlack);
        averbarSeguroCTeFacade(selecionarCTe());
    } catch (const std::exception &) {
        // The run logs its own failures; nothing else is shown here.
    }
}

// Runs two passes through averbarSeguroCTe: first the given selection, then the cancellations
// still pending at the insurers. An exception in either pass ends the run, is logged in red and
// does not reach the caller, so a flow that has just sent a CT-e isn't broken by its endorsement.
void TF_eDoc::averbarSeguroCTeFacade(TQuery *selecao)
{
    try {
        // An unopened or empty selection skips the status request, but the pending pass further
        // down still runs. An exception from the status request goes to the catch, so no
        // endorsement is attempted after it.
        if (selecao->Active() && !selecao->IsEmpty())
            consultarStatusCTe();
        // This pass must be complete before the next one is prepared:
        // selecionarCTeAverbacaoPendente refills list 1 and reopens Q_CTeSelecionado, which is
        // also the query the button passes in as the selection.
        averbarSeguroCTe(selecao);
        averbarSeguroCTe(selecionarCTeAverbacaoPendente());
        remarcarCTe(selecao);
    } catch (const std::exception &e) {
        remarcarCTe(selecao);
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

// Turns the pending cancellations into an ordinary selection: their ids go into list 1, and
// Q_CTeSelecionado then supplies the columns averbarSeguroCTe reads, such as SITUACAO and
// NUMERO_DOCUMENTO, which the pending query itself does not return.
TQuery *TF_eDoc::selecionarCTeAverbacaoPendente()
{
    LimpaClausulaIn(1);
    Q_CtePendenteAverbacaoSeguro->Close();
    Q_CtePendenteAverbacaoSeguro->Open();
    for (Q_CtePendenteAverbacaoSeguro->First(); !Q_CtePendenteAverbacaoSeguro->Eof(); Q_CtePendenteAverbacaoSeguro->Next())
        InsereClausulaIn(1, Q_CtePendenteAverbacaoSeguro->FieldByName(QStringLiteral("ID_CTE"))->Value());
    Q_CtePendenteAverbacaoSeguro->Close();
    // Q_CTeSelecionado reads its ids from CLAUSULA_IN under key 1 when it is opened, so it has to
    // be closed and opened after the list is filled to show the new ids. With no pending CT-e it
    // comes back without rows and the pass does nothing.
    Q_CTeSelecionado->Close();
    Q_CTeSelecionado->Open();
    return Q_CTeSelecionado;
}

// Handles the rows one at a time: ask the insurer, store the answer, then log it. An exception
// ends the loop, so rows after it aren't sent, while answers already passed to
// gravarRetornoAverbacao are not undone here.
void TF_eDoc::averbarSeguroCTe(TQuery *selecao)
{
    // Callers that come through the interface may hand over a query that has not been opened yet.
    if (!selecao->Active())
        selecao->Open();
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        // The CT-e's own situation picks the operation: 'C' asks the insurer to cancel the
        // endorsement, and other situations ask for a new one. The same flag later chooses which
        // columns gravarRetornoAverbacao writes.
        const bool cancelamento = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C");
        const QString rotulo = cancelamento ? QStringLiteral("Cancelamento Averbação") : QStringLiteral("Averbado");
        const double id_cte = selecao->FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        const TXMLAverbacao r = AverbaSeguroCTe(cancelamento, id_cte);
        switch (r.tipoRetorno) {
        case TTipoRetorno::trAverbado:
            exibirLog(QString(), kVerde);
            // Stored before the success line is logged, so the log does not announce a protocol
            // whose write raised an exception.
            gravarRetornoAverbacao(r, cancelamento, id_cte);
            exibirLog(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc + QLatin1Char(' ') + rotulo
                          + QStringLiteral(" com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                      kVerde);
            break;
        case TTipoRetorno::trErroAverbacao:
            exibirLog(QString(), clr::clRed);
            // Error "001" is only logged and leaves the insurance row as it was. Other codes go
            // through gravarRetornoAverbacao, which marks the row 'P'.
            if (r.CodigoErro != QLatin1String("001")) {
                gravarRetornoAverbacao(r, cancelamento, id_cte);
                // The number comes from the selection here, while the other messages take it from
                // the insurer's answer.
                exibirLog(QStringLiteral("Averbação Seguro. CTe ") + selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                              + QStringLiteral(". Erro: ") + r.CodigoErro + QStringLiteral(" | ") + r.DescCompletaErro,
                          clr::clRed);
            } else {
                exibirLog(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc + QStringLiteral(". Erro: ") + r.CodigoErro + QStringLiteral(" | ")
                              + r.DescCompletaErro,
                          clr::clRed);
            }
            break;
        case TTipoRetorno::trTeste:
            // The insurer's test mode answers an endorsement like a real one, and it is kept so.
            exibirLog(QString(), kVerde);
            gravarRetornoAverbacao(r, cancelamento, id_cte);
            exibirLog(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc + QStringLiteral(" Averbado com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                      kVerde);
            break;
        // Neither of these two results writes or logs anything, so such a CT-e passes without a
        // trace in the progress text.
        case TTipoRetorno::trNaoUtilizaWebService:
        case TTipoRetorno::trNaoPossuiSeguradora:
            break;
        }
    }
}

// Stores one answer in up to three places. The CT-e's insurance row is written first; a granted
// endorsement then also goes to the trip orders' insurance and to an MDF-e list, while an accepted
// cancellation takes the number off an MDF-e list. A refusal touches the insurance row alone.
void TF_eDoc::gravarRetornoAverbacao(const TXMLAverbacao &retorno, bool cancelamento, double id_cte)
{
    // Each statement gets its own query, freed at the end of its scope, so no parameter or open
    // cursor carries over from one step to the next.
    auto sql = [this](const QString &texto) {
        auto q = std::make_unique<TQuery>(this);
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.SetText(texto);
        return q;
    };
    // The row the insurer's settings were read from: the first one held by the issuer, not cancelled.
    auto seguro = sql(QStringLiteral("SELECT ID_CTE_SEGURO, ID_SEGURADORA FROM NOVRA_FIS.CTE_SEGURO\n"
                                     " WHERE ID_CTE = :ID_CTE AND RESPONSAVEL_SEGURO = 4 AND NVL(SITUACAO_AVERBACAO, 'P') <> 'C'\n"
                                     " ORDER BY ID_CTE_SEGURO"));
    seguro->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    seguro->Open();
    // With no matching row, nothing is recorded anywhere, not even in the MDF-e lists. The NVL in
    // the query matters: a NULL situation compared with <> 'C' would not be true in SQL, so rows
    // never endorsed would be missed without it.
    if (seguro->IsEmpty())
        return;
    const QVariant id_cte_seguro = seguro->FieldByName(QStringLiteral("ID_CTE_SEGURO"))->Value();
    const QVariant id_seguradora = seguro->FieldByName(QStringLiteral("ID_SEGURADORA"))->Value();

    // An answer of the insurer's test mode counts as endorsed (or cancelled), as a real one.
    const bool aceito = retorno.tipoRetorno == TTipoRetorno::trAverbado || retorno.tipoRetorno == TTipoRetorno::trTeste;
    // A refusal changes the situation and keeps the number, dates and XML of earlier answers. For
    // a cancelled CT-e this is what feeds the retry: 'P' together with the kept
    // XML_RETORNO_AVERBACAO is what Q_CtePendenteAverbacaoSeguro looks for.
    if (!aceito) {
        auto u = sql(QStringLiteral("UPDATE NOVRA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE_SEGURO = :ID_CTE_SEGURO"));
        u->ParamByName(QStringLiteral("ID_CTE_SEGURO"))->SetValue(id_cte_seguro);
        u->ExecSQL();
        return;
    }

    // Uses the insurer's date and time, or the server clock when the answer has no date. Both
    // forms must fit the TO_DATE mask DD/MM/YYYY HH24:MI:SS below; in the Qt pattern MM is the
    // month and mm the minutes, which Oracle writes as MI.
    const QString data = !retorno.DataAverbacao.trimmed().isEmpty()
        ? retorno.DataAverbacao + QLatin1Char(' ') + retorno.HoraAverbacao
        : DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString usuario = UsuarioBanco();
    if (!cancelamento) {
        auto u = sql(QStringLiteral("UPDATE NOVRA_FIS.CTE_SEGURO SET ORIGEM_AVERBACAO = 'A', XML_RETORNO_AVERBACAO = :XML,\n"
                                    "       NUMERO_AVERBACAO = :NUMERO, USUARIO_AVERBACAO = :USUARIO,\n"
                                    "       DATA_AVERBACAO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_AVERBACAO = 'A'\n"
                                    " WHERE ID_CTE_SEGURO = :ID_CTE_SEGURO"));
        u->ParamByName(QStringLiteral("XML"))->SetAsString(retorno.XML);
        u->ParamByName(QStringLiteral("NUMERO"))->SetAsString(retorno.ProtocoloAverbacao);
        u->ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
        u->ParamByName(QStringLiteral("DATA"))->SetAsString(data);
        u->ParamByName(QStringLiteral("ID_CTE_SEGURO"))->SetValue(id_cte_seguro);
        u->ExecSQL();

        // Copies the number to the orders of the CT-e's trip. The filter on the insurer keeps
        // policies of other insurers on the same orders from receiving a number that isn't theirs.
        auto v = sql(QStringLiteral("UPDATE NOVRA_FIS.CTE_VIAGEM_PEDIDO_SEGURO SET NUMERO_AVERBACAO = :NUMERO\n"
                                    " WHERE ID_VIAGEM_PEDIDO IN (SELECT ID_VIAGEM_PEDIDO FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = :ID_CTE)\n"
                                    "   AND ID_SEGURADORA = :ID_SEGURADORA"));
        v->ParamByName(QStringLiteral("NUMERO"))->SetAsString(retorno.ProtocoloAverbacao);
        v->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
        v->ParamByName(QStringLiteral("ID_SEGURADORA"))->SetValue(id_seguradora);
        v->ExecSQL();

        // Looks for the insurance rows of the MDF-e that carry this CT-e and don't have this
        // number yet, so storing the same answer again does not repeat the number under one
        // MDFE_SEGURO row.
        auto m = sql(QStringLiteral("SELECT MS.ID_MDFE_SEGURO\n"
                                    "  FROM NOVRA_FIS.MDFE_SEGURO MS\n"
                                    "  JOIN NOVRA_FIS.MDFE_DOCUMENTO D ON D.ID_MDFE = MS.ID_MDFE\n"
                                    " WHERE D.ID_CTE = :ID_CTE\n"
                                    "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIS.MDFE_SEGURO_AVERBACAO A\n"
                                    "                    WHERE A.ID_MDFE_SEGURO = MS.ID_MDFE_SEGURO AND A.NUMERO_AVERBACAO = :NUMERO)\n"
                                    " ORDER BY MS.ID_MDFE_SEGURO"));
        m->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
        m->ParamByName(QStringLiteral("NUMERO"))->SetAsString(retorno.ProtocoloAverbacao);
        m->Open();
        // The first row, the one with the lowest ID_MDFE_SEGURO, receives the number. A CT-e not
        // yet on an MDF-e gives no row and nothing is inserted.
        if (!m->IsEmpty()) {
            Q_insereAverbacao->ParamByName(QStringLiteral("id_mdfe_seguro"))->SetValue(m->FieldByName(QStringLiteral("ID_MDFE_SEGURO"))->Value());
            Q_insereAverbacao->ParamByName(QStringLiteral("numero_averbacao"))->SetAsString(retorno.ProtocoloAverbacao);
            Q_insereAverbacao->ExecSQL();
        }
        // The endorsement branch ends here; the statements below belong to an accepted
        // cancellation.
        return;
    }

    // Situation 'C' takes the row out of both searches: the lookup at the top of this method skips
    // it, and the pending query asks for 'P'. The endorsement's own XML stays, because the
    // cancellation answer has a column of its own.
    auto u = sql(QStringLiteral("UPDATE NOVRA_FIS.CTE_SEGURO SET XML_RETORNO_CANCELAMENTO = :XML, NUMERO_AVERBACAO = :NUMERO,\n"
                                "       USUARIO_CANCELAMENTO = :USUARIO, DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'),\n"
                                "       SITUACAO_AVERBACAO = 'C'\n"
                                " WHERE ID_CTE_SEGURO = :ID_CTE_SEGURO"));
    u->ParamByName(QStringLiteral("XML"))->SetAsString(retorno.XML);
    u->ParamByName(QStringLiteral("NUMERO"))->SetAsString(retorno.ProtocoloAverbacao);
    u->ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    u->ParamByName(QStringLiteral("DATA"))->SetAsString(data);
    u->ParamByName(QStringLiteral("ID_CTE_SEGURO"))->SetValue(id_cte_seguro);
    u->ExecSQL();

    // Finds the list entry by the CT-e and the number the insurer returned. If no entry carries
    // that number, the MDF-e list is left alone.
    auto m = sql(QStringLiteral("SELECT A.ID_MDFE_SEGURO_AVERBACAO\n"
                                "  FROM NOVRA_FIS.MDFE_SEGURO_AVERBACAO A\n"
                                "  JOIN NOVRA_FIS.MDFE_SEGURO MS ON MS.ID_MDFE_SEGURO = A.ID_MDFE_SEGURO\n"
                                "  JOIN NOVRA_FIS.MDFE_DOCUMENTO D ON D.ID_MDFE = MS.ID_MDFE\n"
                                " WHERE D.ID_CTE = :ID_CTE AND A.NUMERO_AVERBACAO = :NUMERO\n"
                                " ORDER BY A.ID_MDFE_SEGURO_AVERBACAO"));
    m->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    m->ParamByName(QStringLiteral("NUMERO"))->SetAsString(retorno.ProtocoloAverbacao);
    m->Open();
    if (!m->IsEmpty()) {
        Q_ExcluiAverbacao->ParamByName(QStringLiteral("id_mdfe_seguro_averbacao"))
            ->SetValue(m->FieldByName(QStringLiteral("ID_MDFE_SEGURO_AVERBACAO"))->Value());
        Q_ExcluiAverbacao->ExecSQL();
    }
}
