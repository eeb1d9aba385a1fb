// "Contrato Despesas": the expense contract and the open instalment of it that the invoice
// settles. A contract is offered while titles of it stay open that no other invoice settles.
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/CamposNota.h"
#include "incoming/ContratoDespesa.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

using nota_entrada::campo;
using nota_entrada::editando;

namespace {

// The contract's open titles that no other invoice than :SEQUENCIAL_NOTA_ENTRADA settles.
QString pendente() { return contrato_despesa::ValorPendente(QStringLiteral(":SEQUENCIAL_NOTA_ENTRADA")); }

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }

// The contract box reacts only while SITUACAO is "A" or "D". With any other text edtContratoExit
// and edtParcelaExit return before they touch a field, so leaving an edit of such a note changes
// nothing.
bool aberta(TDataSet *n)
{
    const QString s = campo(n, "SITUACAO")->AsString();
    return s == QLatin1String("A") || s == QLatin1String("D");
}

// Gives the value bound to :SEQUENCIAL_NOTA_ENTRADA in the searches. A note that has no number yet
// yields -1 instead of Null, because in SQL a comparison with Null is never true and a filter on
// "another invoice than this one" could then match no row.
QVariant sequencial(TDataSet *n)
{
    const QVariant v = campo(n, "SEQUENCIAL_NOTA_ENTRADA")->Value();
    return v.isNull() ? QVariant(-1) : v;
}

void limpa(TDataSet *n, std::initializer_list<const char *> colunas)
{
    for (const char *c : colunas)
        campo(n, c)->Clear();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::montaContrato()
{
    // The edit is looked up by the name it was created with, so the search must come before the
    // rename on the next line.
    edtContrato = GrContrato->findChild<TDBEdit *>(QStringLiteral("DBEdtContrato"));
    edtContrato->setObjectName(QStringLiteral("edtContrato"));
    TFormBuilder b(GrContrato);
    b.Linha();
    btnContrato = b.Lupa("btnContrato");
    b.Rotulo(QStringLiteral("Contrato"));
    txtContrato = b.Texto("txtContrato", "DESCRICAO_CONTRATO", 2);
    b.Linha();
    b.Rotulo(QStringLiteral("Parcela"));
    edtParcela = b.Campo(QString(), "edtParcela", "NUMERO_TITULO", 80);
    btnParcela = b.Lupa("btnParcela");
    b.Rotulo(QStringLiteral("Valor"));
    txtValor = b.Texto("txtValor", "VALOR_TITULO");
    b.Linha();
    edtDataVencimento = b.Data(QStringLiteral("Vencimento"), "edtDataVencimento", "VENCIMENTO_PARCELA");
    // The handlers are attached last, when the builder calls above have filled the member pointers
    // they use. The lambdas hold "this", so the form must outlive the events of these controls.
    btnContrato->OnClick = [this](QObject *s) { btnContratoClick(s); };
    btnParcela->OnClick = [this](QObject *s) { btnParcelaClick(s); };
    edtContrato->OnExit = [this](QObject *s) { edtContratoExit(s); };
    edtParcela->OnExit = [this](QObject *s) { edtParcelaExit(s); };
    edtDataVencimento->OnExit = [this](QObject *s) { edtDataVencimentoExit(s); };
    // F3 in either edit searches while its button is enabled.
    const std::pair<TDBEdit *, TSpeedButton *> teclas[] = {{edtContrato, btnContrato}, {edtParcela, btnParcela}};
    for (const auto &t : teclas)
        nota_entrada::lupaNoF3(t.first, t.second);
}

// Searches the supplier's contracts and hands the choice to edtContratoExit, which fills the
// description. The supplier is a precondition because the search is restricted to it. Without one,
// the contract and its instalment data are emptied before the warning is shown.
void TF_Nota_Entrada_Detalhe_Novo::btnContratoClick(QObject *)
{
    TDataSet *n = MainTable;
    edtContrato->setFocus();
    if (campo(n, "CODIGO_FORNECEDOR")->IsNull()) {
        limpa(n, {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
        aviso(QStringLiteral("É necessário informar o fornecedor!"));
        return;
    }
    // The pending amount is used twice in this text, once formatted for the list and once as the
    // filter that keeps contracts with more than 0 open. Both uses name the same parameter, so the
    // note's number is given once.
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\", C.ID_TIPO_CONTRATO \"Tipo\",\n"
                                                      "       TC.DESCRICAO \"Descrição Tipo\", TO_CHAR(")
                                           + pendente()
                                           + QStringLiteral(", 'FM999G999G990D90') \"Valor Pendente\"\n"
                                                            "  FROM NOVRA_FIN.CONTRATO C\n"
                                                            "  LEFT JOIN NOVRA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                                                            " WHERE C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND ")
                                           + pendente() + QStringLiteral(" > 0\n ORDER BY C.ID_CONTRATO"),
                                       {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial(n)},
                                        {QStringLiteral("CODIGO_FORNECEDOR"), campo(n, "CODIGO_FORNECEDOR")->Value()}},
                                       1, 2, 1);
    // A Null result means no contract was taken, and the note is left as it is, without even
    // entering edit mode.
    if (v.isNull())
        return;
    if (!editando(n))
        n->Edit();
    campo(n, "ID_CONTRATO")->SetValue(v);
    // Setting the field from code is not the same as leaving the edit, so the exit handler is
    // called by hand. It reads ID_CONTRATO from the note and must therefore run after the
    // assignment.
    edtContratoExit(edtContrato);
}

// Brings the rest of the box in line with ID_CONTRATO, whether it was typed or came from
// btnContratoClick. An emptied contract empties the instalment with it, and a missing supplier
// empties the contract too. Otherwise the description is fetched and the focus moves on to the
// instalment.
void TF_Nota_Entrada_Detalhe_Novo::edtContratoExit(QObject *)
{
    TDataSet *n = MainTable;
    if (!aberta(n))
        return;
    // This case comes before the supplier check so that a note without a contract can be left
    // without a warning. It also drops SEQUENCIAL_TITULO_PAGAR, since a title key kept here would
    // make edtParcelaExit search by that key later.
    if (campo(n, "ID_CONTRATO")->IsNull()) {
        limpa(n, {"DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA", "SEQUENCIAL_TITULO_PAGAR"});
        return;
    }
    if (campo(n, "CODIGO_FORNECEDOR")->IsNull()) {
        limpa(n, {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
        aviso(QStringLiteral("É necessário informar o fornecedor!"));
        return;
    }
    // The filter repeats the pending condition of the search window, so a typed number is held to
    // the same rule as a picked one: a contract with 0 pending is not found.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ C.DESCRICAO FROM NOVRA_FIN.CONTRATO C WHERE C.ID_CONTRATO = :ID_CONTRATO AND ") + pendente()
                          + QStringLiteral(" > 0"));
    q->ParamByName(QStringLiteral("ID_CONTRATO"))->SetValue(campo(n, "ID_CONTRATO")->Value());
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(sequencial(n));
    q->Open();
    // An unknown contract and one with nothing pending look the same here: the number stays in the
    // edit and the description becomes Null.
    campo(n, "DESCRICAO_CONTRATO")->SetValue(q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    // The focus moves only to an edit that can take it, as the instalment may be hidden or
    // disabled at this point.
    if (edtParcela->isVisible() && edtParcela->isEnabled())
        edtParcela->setFocus();
}

// Lists the free instalments of the chosen contract, latest due date first, and stores the one
// picked. The contract must be filled first, because the list is restricted to it.
void TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick(QObject *)
{
    TDataSet *n = MainTable;
    edtParcela->setFocus();
    if (campo(n, "ID_CONTRATO")->IsNull()) {
        campo(n, "NUMERO_TITULO")->Clear();
        aviso(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
        return;
    }
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", T.NUMERO_TITULO \"Número Título\",\n"
                                                      "       T.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\"\n"
                                                      "  FROM NOVRA_FIN.CONTRATO C, NOVRA_FIN.TITULO_PAGAR T\n"
                                                      " WHERE C.ID_CONTRATO = :ID_CONTRATO AND T.ID_CONTRATO = C.ID_CONTRATO AND ")
                                           + contrato_despesa::ParcelaLivre(QStringLiteral(":SEQUENCIAL_NOTA_ENTRADA"))
                                           + QStringLiteral("\n ORDER BY T.DATA_VENCIMENTO DESC"),
                                       {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial(n)}, {QStringLiteral("ID_CONTRATO"), campo(n, "ID_CONTRATO")->Value()}},
                                       1, 2, 1);
    if (v.isNull())
        return;
    if (!editando(n))
        n->Edit();
    // The title's key is stored before edtParcelaExit runs, as that method searches by key when it
    // finds one. The instalment picked is then the one loaded, even if its contract has another
    // title with the same number.
    campo(n, "SEQUENCIAL_TITULO_PAGAR")->SetValue(v);
    const QVariant numero = BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_PAGAR"), QStringLiteral("NUMERO_TITULO"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                                       QString(), v);
    // The number must be filled before the exit handler is called: on an empty NUMERO_TITULO that
    // handler clears the key just stored.
    campo(n, "NUMERO_TITULO")->SetValue(numero);
    edtParcelaExit(edtParcela);
}

// Loads due date, number and value of the instalment from its title. It serves both a picked
// title, known by its key, and a typed number, which has a meaning only together with the
// contract. Hence the check that ID_CONTRATO is filled.
void TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit(QObject *)
{
    TDataSet *n = MainTable;
    if (!aberta(n))
        return;
    if (campo(n, "NUMERO_TITULO")->AsString().isEmpty()) {
        limpa(n, {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
        return;
    }
    if (campo(n, "ID_CONTRATO")->IsNull()) {
        limpa(n, {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
        aviso(QStringLiteral("É necessário informar o contrato!"));
        return;
    }
    // The choice made here decides both the SQL text and the parameters bound below, and the two
    // must stay in step: :CHAVE exists only in the search by key, :ID_CONTRATO and :NUMERO_TITULO
    // only in the other.
    const bool porChave = !campo(n, "SEQUENCIAL_TITULO_PAGAR")->IsNull();
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
                                         "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
                                         " WHERE T.ID_CONTRATO IS NOT NULL AND ")
                          + contrato_despesa::ParcelaLivre(QStringLiteral(":SEQUENCIAL_NOTA_ENTRADA")) + QStringLiteral("\n")
                          + (porChave ? QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n")
                                      : QStringLiteral("   AND T.ID_CONTRATO = :ID_CONTRATO AND T.NUMERO_TITULO = :NUMERO_TITULO\n"))
                          + QStringLiteral(" ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(sequencial(n));
    if (porChave) {
        q->ParamByName(QStringLiteral("CHAVE"))->SetValue(campo(n, "SEQUENCIAL_TITULO_PAGAR")->Value());
    } else {
        q->ParamByName(QStringLiteral("ID_CONTRATO"))->SetValue(campo(n, "ID_CONTRATO")->Value());
        q->ParamByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(campo(n, "NUMERO_TITULO")->AsString());
    }
    q->AddField(QStringLiteral("DATA_VENCIMENTO"), TFieldType::DateTime);
    q->Open();
    // When no free title matches, the fields keep what they had.
    if (q->IsEmpty())
        return;
    // The indexes follow the SELECT list: 0 is the key, 1 the number, 2 the due date and 3 the
    // value. Only the first row is read, so among several titles with the typed number the one due
    // earliest wins.
    campo(n, "VENCIMENTO_PARCELA")->SetValue(q->Fields(2)->Value());
    campo(n, "NUMERO_TITULO")->SetValue(q->Fields(1)->Value());
    campo(n, "VALOR_TITULO")->SetValue(q->Fields(3)->Value());
}

// Refuses a due date that is empty or earlier than the note's entry date, but only while
// contrato_despesa is 1.
void TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit(QObject *)
{
    if (contrato_despesa != 1)
        return;
    TDataSet *n = MainTable;
    TField *vencimento = campo(n, "VENCIMENTO_PARCELA");
    TField *entrada = campo(n, "DATA_ENTRADA");
    // Only the calendar days are compared. An entry on 10 May at 15:00 and a due date of 10 May at
    // 00:00 count as the same day and pass, while 9 May is refused. Without an entry date there is
    // nothing to compare, so any filled due date passes.
    if (vencimento->IsNull() || (!entrada->IsNull() && vencimento->AsDateTime().date() < entrada->AsDateTime().date())) {
        MessageBox(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do contrato!"),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        // Abort raises the silent exception of the VCL, which stops the running event without a
        // second message.
        Abort();
    }
}
