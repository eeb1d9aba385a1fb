// The receivable title editor's field rules that its show set-up runs as if the user had passed
// the fields (commitment, company, local company, bank), the origin change, the emission date
// and the currency panels, and the lookups they use.
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/receivables/EmpenhoReceita.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

using namespace detalhe_receber;

// Asks the database function for the index value on the server's current date. The result falls
// back to 1 when there is no row or the value is null, so a caller that multiplies or divides by
// it keeps its amount. A stored zero is not replaced: it comes back as 0.
double TF_Titulo_Receber_Novo_Detalhe::CotacaoIndiceHoje(const QVariant &indice)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ NOVRA_FIN.VALOR_INDICE(:INDICE, :DATA) VALOR FROM DUAL"));
    q->ParamByName(QStringLiteral("INDICE"))->SetValue(indice);
    // The time is set to midnight so that the function receives a whole day, whatever the hour on
    // the server.
    q->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 1 : q->Fields(0)->AsFloat();
}

// Reloads the accounting account of the commitment for the title's company and sets the cost
// object field to match. DBEdit3Exit calls it only under the unified chart of accounts and while
// the title is being edited.
void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const QVariant &codigo_empenho)
{
    TDataSet *ds = MainTable;
    reabre(Q_ContaContabil, {{QStringLiteral("EMPENHO"), codigo_empenho}, {QStringLiteral("EMPRESA"), campo(ds, "CODIGO_EMPRESA")->Value()}});
    if (ds->State() == TDataSetState::dsBrowse)
        ds->Edit();
    const ContaContabilEmpenho conta = ContaContabilDe(Q_ContaContabil);
    // The call stands on the left of && so that it runs for every account, whatever centroCusto
    // holds. With centroCusto 1 and a true result, the field and its button are locked. With 1 and
    // a false result, or with 2, the field is editable; with 0 it is not.
    if (AplicaObjetoCustoDaConta(ds, conta) && conta.centroCusto == 1) {
        b_objeto_custo->setEnabled(false);
        DBEdit15->SetReadOnly(true);
        return;
    }
    campoEditavel(DBEdit15, conta.centroCusto != 0);
}

// Returns false, leaving the title untouched, when the account is not found. The inner joins make
// an account without its agency or bank count as not found. The state of MainTable is not tested
// here, so the caller must already have it in edit or insert.
bool TF_Titulo_Receber_Novo_Detalhe::BuscarDadosConta(double sequencialContaCorrente)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ C.NOME, A.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA FROM NOVRA_FIN.CONTA_CORRENTE C "
                                         "JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                                         "JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    q->ParamByName(QStringLiteral("CONTA"))->SetAsFloat(sequencialContaCorrente);
    q->Open();
    if (q->IsEmpty())
        return false;
    campo(MainTable, "NOME_CONTA_CORRENTE")->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
    return true;
}

// Adjusts the party fields to the chosen origin. Item 2 shows the origin document; items 1 and 2
// open the issuer, which otherwise depends on the configuration.
void TF_Titulo_Receber_Novo_Detalhe::AdrockDBRadioGroup1Change()
{
    ConfiguraAprovacao();
    const int item = AdrockDBRadioGroup1->ItemIndex();
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, b_cliente, DBEdit3, b_empenho})
        w->setEnabled(true);
    campoEditavel(DBEdit27, true);
    DBEdit27->setEnabled(true);
    // The client is cleared only while editing, because the show set-up also runs this handler and
    // merely displaying a title must not change it.
    if (item == 1 && editando(MainTable))
        campo(MainTable, "CODIGO_CLIENTE")->Clear();
    const bool documento = item == 2;
    lbDocumentoOrigem->setVisible(documento);
    DBTextDocumento->setVisible(documento);
    const bool emitente = item == 1 || item == 2 || ValorConfiguracao(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt() != 0;
    DBEdit14->setEnabled(emitente);
    b_emitente->setEnabled(emitente);
    SetColor(DBEdit14, emitente ? clr::clWindow : clr::clBtnFace);
    // The account field follows the effective state of DBEdit27. In Qt isEnabled() is still false
    // after setEnabled(true) when a parent widget is disabled, so the state is read back here and
    // not assumed.
    DBEdit17->setEnabled(DBEdit27->isEnabled());
    SetColor(DBEdit17, DBEdit27->isEnabled() ? clr::clWindow : clr::clBtnFace);
    b_conta_corrente->setEnabled(DBEdit17->isEnabled());
}

// Fills in the commitment's description and then validates the commitment. Each failed check goes
// through aviso, which warns, returns the focus to the field and ends in Abort. The checks after
// it rely on Abort not returning: past the empty-result check, the fields are read without another
// test.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds) || DBEdit3->Text().trimmed().isEmpty())
        return;
    const QVariant empenho = campo(ds, "CODIGO_EMPENHO")->Value();
    campo(ds, "DESCRICAO_EMPENHO")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), QString(), empenho));
    auto aviso = [this](const QString &texto) {
        MessageBox(texto, QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONWARNING);
        SetActiveControl(DBEdit3);
        Abort();
    };
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(empenho);
        // The account is matched by its number written as text, in the title's company or in a
        // company that has it as a branch. EMPRESA appears twice in the text but is bound once by
        // name.
        auto q = NovaConsulta(QStringLiteral(
            "SELECT /*PRG #4050*/ NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) FILHOS, E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO\n"
            "  FROM NOVRA_GER.EMPENHO E JOIN NOVRA_FIS.CONTA_CONTABIL C ON C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n"
            " WHERE E.CODIGO_EMPENHO = :EMPENHO\n"
            "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"));
        q->ParamByName(QStringLiteral("EMPENHO"))->SetValue(empenho);
        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo(ds, "CODIGO_EMPRESA")->Value());
        q->Open();
        // The order decides which message the user sees: an account that has children and is also
        // inactive is reported as not being of the last level. An account with no row falls to the
        // next check and is reported as deactivated.
        if (!q->IsEmpty() && q->FieldByName(QStringLiteral("FILHOS"))->AsInteger() != 0)
            aviso(QStringLiteral("Não pode haver lançamentos para conta %1 porque ela não é do Ultimo Nível").arg(DBEdit3->Text().trimmed()));
        if (q->IsEmpty() || q->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0)
            aviso(QStringLiteral("Conta Contábil Desativada!!"));
        if (q->FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->AsInteger() == 0)
            aviso(QStringLiteral("Conta Contábil não ativada para Financeiro!!"));
        return;
    }
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ ATIVO, TIPO_EMPENHO_FINANCEIRO FROM NOVRA_GER.EMPENHO WHERE CODIGO_EMPENHO = :EMPENHO"));
    q->ParamByName(QStringLiteral("EMPENHO"))->SetValue(empenho);
    q->Open();
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0)
        aviso(QStringLiteral("Empenho Desativado!!"));
    if (q->FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->AsInteger() == 0)
        aviso(QStringLiteral("Empenho não ativado para Financeiro!!"));
}

// The company name is written only while editing, but the parameters are reloaded in any state,
// since the visibility of the cost object depends on them for a title that is only viewed too.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit()
{
    TDataSet *ds = MainTable;
    const QVariant empresa = campo(ds, "CODIGO_EMPRESA")->Value();
    if (editando(ds))
        campo(ds, "RAZAO_SOCIAL_EMPRESA")
            ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    reabre(Q_Parametro, {{QStringLiteral("EMPRESA"), empresa}});
    if (!Q_Parametro->IsEmpty() && Q_Parametro->FieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO"))->AsInteger() == 1)
        for (QWidget *w : std::initializer_list<QWidget *>{lbObjetoCusto, DBEdit15, b_objeto_custo, DBText15})
            w->setVisible(true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    campo(ds, "RAZAO_SOCIAL_EMPRESA_ORIGEM")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), QString(),
                              campo(ds, "CODIGO_EMPRESA_LOCAL")->Value()));
}

// Keeps the bank held on entry, so that DBEdit27Exit can tell a real change from a mere pass
// through the field.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter() { OldCodBanco = numero(campo(MainTable, "CODIGO_BANCO")->Value()); }

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit()
{
    TDataSet *ds = MainTable;
    NewCodBanco = numero(campo(ds, "CODIGO_BANCO")->Value());
    if (!editando(ds) || campo(ds, "CODIGO_BANCO")->IsNull())
        return;
    const QVariant banco = campo(ds, "CODIGO_BANCO")->Value();
    campo(ds, "NOME_BANCO")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), banco));
    // The default account is looked up only when the configuration asks for it and the bank
    // changed. Entering with bank 10 and leaving with 10 keeps the account already on the title;
    // leaving with 20 goes on to the search.
    if (ValorConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() != 1 || NewCodBanco == OldCodBanco)
        return;
    QString sql = QStringLiteral("SELECT /*PRG #4050*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM NOVRA_FIN.BANCO B "
                                 "JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE WHERE B.CODIGO_BANCO = :BANCO");
    if (nUtilizaEmpresaLocal == 1)
        sql += QStringLiteral(" AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F "
                              "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
    auto q = NovaConsulta(sql);
    q->ParamByName(QStringLiteral("BANCO"))->SetValue(banco);
    // The parameter exists only when the company condition was added to the text above, so both
    // tests must stay the same.
    if (nUtilizaEmpresaLocal == 1)
        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo(ds, "CODIGO_EMPRESA")->Value());
    q->Open();
    // Without a default account for the bank, the account fields keep what they had.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("NUMERO_CONTA"))->IsNull())
        return;
    campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->Value());
    campo(ds, "NUMERO_CONTA")->SetValue(q->FieldByName(QStringLiteral("NUMERO_CONTA"))->Value());
    campo(ds, "NOME_CONTA_CORRENTE")->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
}

// The list form decides whether the emission date may be changed; with no list or no table, the
// field is not editable.
void TF_Titulo_Receber_Novo_Detalhe::AjustaDataEmissao()
{
    TF_Titulo_Receber_Novo *l = lista();
    const bool habilita = l && MainTable && l->habilitarDataEmissao(MainTable);
    campoEditavel(AdrockDBDateTimeEdit1, habilita);
}

// The national panel is shown in both cases. It takes the wider size when alone and shrinks to
// leave room for the quotation and foreign panels.
void TF_Titulo_Receber_Novo_Detalhe::ExibePaineisMoeda(bool estrangeira)
{
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(estrangeira);
    pMoedaEstrangeira->setVisible(estrangeira);
    if (estrangeira) {
        for (QWidget *w : std::initializer_list<QWidget *>{pMoedaNacional, pCotacao, pMoedaEstrangeira})
            w->raise();
        pMoedaNacional->setFixedWidth(409);
    } else {
        pMoedaNacional->setFixedWidth(608);
    }
}
