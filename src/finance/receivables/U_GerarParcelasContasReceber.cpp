/*
 * Generates a series of receivable titles from the one open in the editor, by copying its stored
 * row inside the database with one INSERT ... SELECT per instalment. B_OKClick first saves a
 * pending edit, then works out the due dates and the numbers and looks each number up, and only
 * then opens the transaction and inserts. The form relies on its opener for the source due date
 * shown in Label3, and on the global list and editor forms being alive. v_new_sequencial tells the
 * opener afterwards which title was created last.
 */
#include "finance/receivables/U_GerarParcelasContasReceber.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>

namespace {

// The title columns an instalment takes unchanged from the title it copies.
const char *const kCopiadas[] = {
    "SEQUENCIAL_COBRANCA", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPENHO", "CODIGO_CLIENTE", "SEQUENCIAL_ESPECIE_TITULO",
    "CODIGO_TIPO_BAIXA", "CODIGO_REPRESENTANTE", "CODIGO_EMPRESA", "SEQUENCIAL_TITULO_ANTERIOR", "SEQUENCIAL_BORDERO", "DATA_EMISSAO", "VALOR",
    "MULTA", "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "DATA_BAIXA", "VALOR_RECEBIDO", "ORIGEM", "JUSTIFICATIVA", "USUARIO_BAIXA", "COMISSAO",
    "TERMO_RESPONSABILIDADE", "USUARIO_REABERTURA", "DATA_REABERTURA", "NUMERO_TITULO_BANCO", "DATA_COMISSAO", "ABATIMENTO", "DESPESAS",
    "NUMERO_COBRANCA", "NUMERO_RECNO_DATAFLEX", "CODIGO_REPRESENTANTE_BAIXA", "SEQUENCIAL_AD", "CODIGO_INDICE", "CODIGO_BANCO",
    "SEQUENCIAL_CONTA_CORRENTE", "BANCO_CORRESPONDENTE", "OBSERVACAO", "DATA_LUCRO_PERDA", "CODIGO_INDICE_LUCRO_PERDA", "VALOR_LUCRO_PERDA",
    "ID_CONTRATO", "ID_ESPECIE_COBRANCA", "CODIGO_EMPRESA_LOCAL", "CODIGO_CLIENTE_EMITENTE", "CODIGO_OBJETO_CUSTO"};

// Builds the copying statement from kCopiadas. The list goes in at both %1 marks, so target and
// source columns stay in the same order; the columns written by hand after it must keep matching
// order in the two halves too. A column added to the table is copied only once it is named in
// kCopiadas.
QString insercaoParcela()
{
    QStringList colunas;
    for (const char *c : kCopiadas)
        colunas << QString::fromLatin1(c);
    const QString lista = colunas.join(QStringLiteral(", "));
    // The creation columns are the ones the database fills for a new row. An instalment of a
    // manual title is manual too, and one of a title under approval starts pending ("P") to be
    // sent for approval itself: copying none would list it as approved.
    return QStringLiteral("INSERT /*PRG #6085*/ INTO NOVRA_FIN.TITULO_RECEBER (%1, SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO,\n"
                          "       DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, USUARIO_CRIACAO, DATA_CRIACAO, MANUAL, SITUACAO_APROVACAO)\n"
                          "SELECT %1, :NOVO, :NUMERO, :VENCIMENTO, :VENCIMENTO, USER, SYSDATE, MANUAL,\n"
                          "       CASE WHEN SITUACAO_APROVACAO IS NULL THEN NULL ELSE 'P' END\n"
                          "  FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :ATUAL")
        .arg(lista);
}

// Gives the date as midnight, so the stored due date carries no time of day.
QVariant dia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

}  // namespace

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_GerarParcelasContasReceber"));
    SetCaption(QStringLiteral("Gerar Parcelas Contas Receber"));
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Grava e fecha a tela"));
    auto *g = new QGridLayout(Panel_Client);
    auto *parcelas = new TLabel(Panel_Client, QStringLiteral("Parcelas"));
    g->addWidget(parcelas, 0, 0);
    Edit1 = new TEdit(Panel_Client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    parcelas->setBuddy(Edit1);
    g->addWidget(Edit1, 0, 1);
    AdrockRadioGroup1 = new TRadioGroup(Panel_Client, QString());
    AdrockRadioGroup1->setObjectName(QStringLiteral("AdrockRadioGroup1"));
    AdrockRadioGroup1->SetItems({QStringLiteral("Fixo"), QStringLiteral("Projeção Dias")});
    g->addWidget(AdrockRadioGroup1, 1, 0, 1, 2);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Prazo")), 2, 0);
    Label3 = new TLabel(Panel_Client);
    Label3->setObjectName(QStringLiteral("Label3"));
    g->addWidget(Label3, 2, 1);
    Edit2 = new TEdit(Panel_Client);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->SetText(QStringLiteral("30"));
    g->addWidget(Edit2, 2, 2);
    Label4 = new TLabel(Panel_Client, QStringLiteral("Valor Parcela"));
    Label4->setObjectName(QStringLiteral("Label4"));
    g->addWidget(Label4, 3, 0);
    Label7 = new TLabel(Panel_Client);
    Label7->setObjectName(QStringLiteral("Label7"));
    g->addWidget(Label7, 3, 1);

    B_OK->OnClick = [this](QObject *) { B_OKClick(); };
    AdrockRadioGroup1->OnClick = [this](QObject *) { AdrockRadioGroup1Click(); };
    Edit1->OnExit = [this](QObject *) { Edit1Exit(); };
    // "Projeção Dias" is the starting choice; the handler is called as well so that the fields
    // match it from the start.
    AdrockRadioGroup1->SetItemIndex(1);
    AdrockRadioGroup1Click();
}

// Builds the dates cumulatively. In the projected mode the interval is added before the first date
// is taken, so the source title's own due date is not repeated: from 10 January with 30 days and 2
// instalments come 9 February and, in a common year, 11 March. In the fixed mode both would be 10
// January. A count of zero gives an empty list.
QList<QDate> TF_GerarParcelasContasReceber::Vencimentos(const QDate &inicio, int parcelas, bool fixo, int dias)
{
    QList<QDate> out;
    QDate d = inicio;
    for (int i = 0; i < parcelas; ++i) {
        if (!fixo)
            d = d.addDays(dias);
        out << d;
    }
    return out;
}

void TF_GerarParcelasContasReceber::FormShow()
{
    TF_Single_Form::FormShow();
    // Cleared at each showing, so that a key left from an earlier series is not taken for a new
    // title when the user closes without generating.
    v_new_sequencial = 0;
    AdrockRadioGroup1Click();
}

void TF_GerarParcelasContasReceber::AdrockRadioGroup1Click()
{
    // The fixed mode shows the due date that will be repeated, the projected mode the number of
    // days to add; the two share one row of the form.
    const bool fixo = AdrockRadioGroup1->ItemIndex() == 0;
    Label3->setVisible(fixo);
    Edit2->setVisible(!fixo);
}

void TF_GerarParcelasContasReceber::Edit1Exit()
{
    if (Edit1->Text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Digite a quantidade de parcelas !"), QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONERROR);
        Edit1->setFocus();
        // Abort raises the silent exception, which ends the exit handling without a second
        // message.
        Abort();
    }
    Label4->setVisible(true);
    Label7->setVisible(true);
}

// Runs in three stages: save and read the source title, prepare and check the whole series in
// memory, then write it. The order matters, since the checks may leave through Abort and must do
// so before the transaction begins.
void TF_GerarParcelasContasReceber::B_OKClick()
{
    const QString texto = Edit1->Text().trimmed();
    bool inteiro = false;
    const int n = texto.toInt(&inteiro);
    if (!inteiro)
        throw EDatabaseError(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    if (MessageBox(QStringLiteral("Confirma a criação das parcelas?"), QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TF_Titulo_Receber_Novo_Detalhe *editor = F_Titulo_Receber_Novo_Detalhe;
    TQuery *titulo = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    // The copy is made from the stored row, not from the fields on screen, so a pending insert or
    // edit has to be saved first or its values would be missing from the instalments.
    if (titulo->State() == TDataSetState::dsInsert || titulo->State() == TDataSetState::dsEdit)
        editor->Grava();
    const QVariant atual = titulo->FieldByName(QStringLiteral("CHAVE"))->Value();

    // The numbers and due dates of the whole series, each checked before the first is written:
    // a number already used stops the series with nothing written.
    auto fonte = NovaConsulta(QStringLiteral("SELECT /*PRG #6085*/ NUMERO_TITULO, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, CODIGO_CLIENTE\n"
                                             "  FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    fonte->ParamByName(QStringLiteral("CHAVE"))->SetValue(atual);
    fonte->Open();
    if (fonte->IsEmpty())
        return;
    // The number is split and rebuilt by the payables' form, so both kinds of title number their
    // instalments by the same rule.
    const auto partes = TF_GerarParcelasContasPagar::DivideNumero(fonte->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString());
    // The start date is read back from the label's text, so the opener has to write it as
    // dd/MM/yyyy. The days in Edit2 matter only in the projected mode.
    const QList<QDate> vencimentos = Vencimentos(QDate::fromString(Label3->Caption().trimmed(), QStringLiteral("dd/MM/yyyy")), std::max(n, 0),
                                                 AdrockRadioGroup1->ItemIndex() == 0, Edit2->Text().trimmed().toInt());
    // The emission is compared by day, whatever its time, and NVL makes two titles without a
    // client match each other, which a plain comparison of nulls would not.
    auto mesmo = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #6085*/ COUNT(*) N FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA\n"
        "   AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND TRUNC(DATA_EMISSAO) = TRUNC(:EMISSAO) AND NVL(CODIGO_CLIENTE, -1) = NVL(:CLIENTE, -1)"));
    QStringList numeros;
    for (int i = 0; i < vencimentos.size(); ++i) {
        // The numbers continue from the one DivideNumero proposes: if proxima is 2, three
        // instalments take 2, 3 and 4.
        const QString numero = TF_GerarParcelasContasPagar::NumeroParcela(partes, partes.proxima + i);
        // The query is reused for each number and must be closed before it is opened with new
        // values.
        mesmo->Close();
        mesmo->ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
        mesmo->ParamByName(QStringLiteral("EMPRESA"))->SetValue(fonte->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        mesmo->ParamByName(QStringLiteral("ESPECIE"))->SetValue(fonte->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->Value());
        mesmo->ParamByName(QStringLiteral("EMISSAO"))->SetValue(fonte->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
        mesmo->ParamByName(QStringLiteral("CLIENTE"))->SetValue(fonte->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        mesmo->Open();
        if (mesmo->FieldByName(QStringLiteral("N"))->AsInteger() > 0) {
            MessageBox(QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, espécie e "
                                      "empresa!"),
                       QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONWARNING);
            Abort();
        }
        numeros << numero;
    }

    // The series is written whole or not at all.
    UnidadeTrabalho unidade(titulo->database(), QStringLiteral("NOVRA_PARCELAS_RECEBER"));
    try {
        auto insere = NovaConsulta(insercaoParcela());
        for (int i = 0; i < numeros.size(); ++i) {
            // Sequence values are not given back by a rollback, so a series that fails leaves a
            // gap in the keys.
            v_new_sequencial = ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TITULO_RECEBER"));
            v_numero_titulo = numeros[i];
            insere->ParamByName(QStringLiteral("NOVO"))->SetAsFloat(v_new_sequencial);
            insere->ParamByName(QStringLiteral("NUMERO"))->SetAsString(v_numero_titulo);
            // One parameter fills both the current and the original due date, so a new instalment
            // starts with the two equal.
            insere->ParamByName(QStringLiteral("VENCIMENTO"))->SetValue(dia(vencimentos[i]));
            // The source is the same title for the whole series; an instalment is not copied from
            // the one before it.
            insere->ParamByName(QStringLiteral("ATUAL"))->SetValue(atual);
            insere->ExecSQL();
        }
        unidade.confirma();
    } catch (...) {
        unidade.desfaz();
        // The keys drawn so far belong to rows that were undone, so the opener must not be left
        // with one of them. The exception then goes on to the caller.
        v_new_sequencial = 0;
        throw;
    }
    MessageBox(QStringLiteral("Parcelas geradas com sucesso !"), QStringLiteral(".:: Aviso ::."), MB_OK | MB_ICONWARNING);
    Edit1->setFocus();
}
