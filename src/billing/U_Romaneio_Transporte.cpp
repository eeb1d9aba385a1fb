/*
 * Finds and checks the carrier, vehicle and employees of a load list and writes what they imply
 * into its row. The searches return a chosen code; the exit handlers then take the code from the
 * row or the typed text, look up the description or name and store it beside the code. Leaving the
 * vehicle field can fill the crew as well, and it then runs the driver's and deliverer's exits
 * through callbacks so that their names follow. An unknown or inactive vehicle and an inactive
 * employee are refused with a box and an abort.
 */
#include "billing/U_Romaneio_Transporte.h"

#include "billing/U_Romaneio_SQL.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace {

// Runs a word search in the shared dialog F_PesquisaGlobal. The SQL must carry the code as its
// second column, because ResultField is 2, and must compare an upper-cased name with the bind
// :WordSearch.
QVariant pesquisaPalavra(const QString &sql)
{
    // The query is shared between searches and may still be open from the last one, so it is
    // closed before its text changes.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

}  // namespace

QVariant PesquisaTransportadora()
{
    return pesquisaPalavra(QStringLiteral("SELECT t.Razao_Social \"Razão Social\", t.Sequencial_Transportadora \"Código\" FROM NOVRA_VEN.Transportadora t\n"
                                          "  JOIN novra_ven.v_entidade e ON e.id_entidade = t.id_entidade\n"
                                          " WHERE UPPER(t.razao_social) LIKE :WordSearch ORDER BY t.razao_social"));
}

QVariant PesquisaFuncionario()
{
    return pesquisaPalavra(QStringLiteral("SELECT f.Nome \"Nome\", f.codigo_funcionario \"Código\" FROM NOVRA_RH.funcionario f\n"
                                          "  JOIN novra_ven.v_entidade e ON e.id_entidade = f.id_entidade\n"
                                          " WHERE UPPER(f.nome) LIKE :WordSearch ORDER BY f.nome"));
}

QVariant PesquisaVeiculo()
{
    // Both LEFT JOINs keep a vehicle without default parameters or without a default driver in the
    // list. Offering ATIVO_INATIVO 'A' alone matches LeVeiculo, which refuses any other state.
    return F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT DISTINCT SUBSTR(NOVRA_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento), 1, 30) \"Descrição\",\n"
                       "       e.codigo_equipamento \"Código\", REPLACE(e.NUMERO_PLACA, '-', ' ') \"Placa\", f.nome \"Motorista\",\n"
                       "       CASE WHEN e.CONDICAO_EQUIPAMENTO = 'P' THEN 'Próprio' ELSE 'Terceiro' END \"Transporte\"\n"
                       "  FROM NOVRA_FRO.EQUIPAMENTO e\n"
                       "  LEFT JOIN novra_ven.parametro_equipamento pe ON pe.codigo_equipamento = e.codigo_equipamento\n"
                       "  LEFT JOIN NOVRA_RH.FUNCIONARIO f ON f.codigo_funcionario = pe.codigo_motorista\n"
                       " WHERE e.ATIVO_INATIVO = 'A'"),
        2, 1, 3, pgWordSearch);
}

// Reads the name first and the entity only when a name was found, so an empty or unknown code
// leaves inativo false and costs no second look-up.
QVariant NomeFuncionario(const QVariant &codigo, bool &inativo)
{
    inativo = false;
    if (codigo.isNull() || !codigo.isValid())
        return QVariant();
    const QVariant nome =
        BuscaValor(QStringLiteral("NOVRA_RH.FUNCIONARIO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_FUNCIONARIO"), QString(), codigo);
    if (nome.isNull() || nome.toString().isEmpty())
        return nome;
    const QVariant entidade =
        BuscaValor(QStringLiteral("NOVRA_RH.FUNCIONARIO"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_FUNCIONARIO"), QString(), codigo);
    inativo = EntidadeAtiva(entidade.toDouble()) == 0;
    return nome;
}

QString MensagemFuncionarioInativo(int qual)
{
    // The table is indexed with qual unchecked, so it must be 0, 1 or 2, in the same order as
    // codigos and nomes in SaidaFuncionario.
    static const char *const mensagens[] = {"Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
                                            "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
                                            "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "};
    return QString::fromUtf8(mensagens[qual]);
}

void LeVeiculo(double codigo, const QString &titulo, QVariant &descricao, QVariant &capacidade)
{
    auto q = NovaConsulta(QStringLiteral("SELECT SUBSTR(NOVRA_FRO.DESCRICAO_EQUIPAMENTO(codigo_equipamento), 1, 30) descricao, capacidade_carga,\n"
                                         "       ativo_inativo FROM NOVRA_FRO.EQUIPAMENTO WHERE codigo_equipamento = :c"));
    q->ParamByName(QStringLiteral("c"))->SetAsFloat(codigo);
    q->Open();
    // Both refusals leave through Abort, so descricao and capacidade are assigned only for a
    // vehicle that exists and is active; otherwise the caller's values stay as they were.
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Atenção! Veículo não localizado. Verifique!"), titulo, MB_OK | MB_ICONWARNING);
        Abort();
    }
    if (q->Fields(2)->AsString() != QLatin1String("A")) {
        MessageBox(QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), titulo, MB_OK | MB_ICONWARNING);
        Abort();
    }
    descricao = q->Fields(0)->Value();
    capacidade = q->Fields(1)->Value();
}

TripulacaoVeiculo LeTripulacaoVeiculo(double codigo)
{
    // The LEFT JOIN keeps a vehicle that has no parameter row: existe is then true with both crew
    // codes 0, and its plate can still be used. An unknown vehicle returns the default structure,
    // with existe false.
    auto q = NovaConsulta(QStringLiteral("SELECT NVL(pe.codigo_motorista, 0) motorista, NVL(pe.codigo_entregador, 0) entregador,\n"
                                         "       NVL(e.placa_carreta, e.numero_placa) placa, e.uf_placa\n"
                                         "  FROM NOVRA_FRO.EQUIPAMENTO e\n"
                                         "  LEFT JOIN NOVRA_VEN.PARAMETRO_EQUIPAMENTO pe ON pe.codigo_equipamento = e.codigo_equipamento\n"
                                         " WHERE e.codigo_equipamento = :c"));
    q->ParamByName(QStringLiteral("c"))->SetAsFloat(codigo);
    q->Open();
    TripulacaoVeiculo t;
    if (q->IsEmpty())
        return t;
    t.existe = true;
    t.motorista = q->Fields(0)->AsFloat();
    t.entregador = q->Fields(1)->AsFloat();
    t.placa = q->Fields(2)->Value();
    t.uf = q->Fields(3)->Value();
    return t;
}

void SaidaVeiculo(TForm *form, TDataSet *r, const QString &texto, QVariant &anterior, const EditsTripulacao &tripulacao)
{
    auto f = [r](const char *n) { return r->FieldByName(QString::fromLatin1(n)); };
    const QString digitado = texto.trimmed();
    if (digitado.isEmpty()) {
        // The description can be cleared only in edit or insert state; in a row that is merely
        // being viewed, leaving the empty field changes nothing.
        if (EmEdicao(r))
            f("VEICULO_DESCRICAO")->Clear();
        return;
    }
    bool ok = false;
    const double codigo = digitado.toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um número válido").arg(digitado));
    // A code equal to the remembered one is not read again, so passing through the field with the
    // same vehicle neither rewrites description and capacity nor moves the focus.
    if (f("CODIGO_VEICULO")->Value() != anterior) {
        anterior = f("CODIGO_VEICULO")->Value();
        QVariant descricao, capacidade;
        LeVeiculo(codigo, form->Caption(), descricao, capacidade);
        f("VEICULO_DESCRICAO")->SetValue(descricao);
        f("CAPACIDADE_CARGA")->SetValue(capacidade);
        if (tripulacao.veiculoLido)
            tripulacao.veiculoLido();
        if (tripulacao.motorista->isEnabled() && tripulacao.motorista->isVisible())
            form->SetActiveControl(tripulacao.motorista);
    }
    // A driver or deliverer already typed is kept. The return also skips the plate, which is
    // filled only together with this step.
    if (!tripulacao.motorista->Text().trimmed().isEmpty() || !tripulacao.entregador->Text().trimmed().isEmpty())
        return;
    const TripulacaoVeiculo crew = LeTripulacaoVeiculo(codigo);
    // Three cases: a driver alone (7 and 0) writes 7 and blanks the deliverer's code and name; a
    // pair or a deliverer alone (0 and 9) writes Null for the missing one; no crew clears codes
    // and names. Each code goes into the row before its exit runs, because SaidaFuncionario reads
    // the code from there.
    if (crew.motorista > 0 && crew.entregador == 0) {
        f("CODIGO_MOTORISTA")->SetAsFloat(crew.motorista);
        tripulacao.saiMotorista();
        f("CODIGO_ENTREGADOR")->Clear();
        f("ENTREGADOR_NOME")->Clear();
        tripulacao.saiEntregador();
    } else if (crew.motorista != 0 || crew.entregador != 0) {
        f("CODIGO_MOTORISTA")->SetValue(crew.motorista != 0 ? QVariant(crew.motorista) : QVariant());
        tripulacao.saiMotorista();
        f("CODIGO_ENTREGADOR")->SetValue(crew.entregador != 0 ? QVariant(crew.entregador) : QVariant());
        tripulacao.saiEntregador();
    } else {
        for (const char *c : {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
            f(c)->Clear();
    }
    // The state is written only along with the plate, so the two come from the same vehicle, and a
    // plate already in the row wins.
    if (crew.existe && f("PLACA_VEICULO")->AsString().trimmed().isEmpty()) {
        f("PLACA_VEICULO")->SetValue(crew.placa);
        f("UF_PLACA")->SetValue(crew.uf);
    }
}

void SaidaFuncionario(TForm *form, TDataSet *r, int qual)
{
    static const char *const codigos[] = {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "CODIGO_ENTREGADOR2"};
    static const char *const nomes[] = {"MOTORISTA_NOME", "ENTREGADOR_NOME", "ENTREGADOR_NOME2"};
    TField *nome = r->FieldByName(QString::fromLatin1(nomes[qual]));
    bool inativo = false;
    const QVariant n = NomeFuncionario(r->FieldByName(QString::fromLatin1(codigos[qual]))->Value(), inativo);
    // An unchanged name is not written again, which leaves the row untouched. A code that names
    // nobody gives Null, and that wipes the previous name.
    if (nome->Value() != n)
        nome->SetValue(n);
    if (inativo) {
        MessageBox(MensagemFuncionarioInativo(qual), form->Caption(), MB_OK | MB_ICONERROR);
        Abort();
    }
}
