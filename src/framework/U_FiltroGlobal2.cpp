#include "framework/U_FiltroGlobal2.h"

#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kConector = QStringLiteral("CONECTOR");
const QString kCampo = QStringLiteral("CAMPO");
const QString kOperador = QStringLiteral("OPERADOR");
const QString kValor1 = QStringLiteral("VALOR1");
const QString kValor2 = QStringLiteral("VALOR2");

QString operadorSql(const QString &operador)
{
    static const QMap<QString, QString> mapa{
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")},     {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")},   {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},
        {QStringLiteral("IGUAL"), QStringLiteral("=")},           {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},    {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},    {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL")},      {QStringLiteral("DENTRO"), QStringLiteral("IN")},
    };
    return mapa.value(operador);
}

// The elements of a DENTRO list: separated by the commas outside single quotes, trimmed and
// without their surrounding quotes.
QStringList elementosDaLista(const QString &lista)
{
    QStringList out;
    QString atual;
    bool aspas = false;
    for (QChar c : lista) {
        if (c == QLatin1Char('\''))
            aspas = !aspas;
        if (c == QLatin1Char(',') && !aspas) {
            out << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    out << atual;
    for (QString &e : out) {
        e = e.trimmed();
        if (e.size() >= 2 && e.startsWith(QLatin1Char('\'')) && e.endsWith(QLatin1Char('\'')))
            e = e.mid(1, e.size() - 2);
    }
    return out;
}

// Where a marker counts: its last line, a marker on the first line counting as absent.
int ultimaLinha(const QStringList &linhas, const QString &marcador)
{
    for (int i = int(linhas.size()) - 1; i > 0; --i)
        if (linhas[i].contains(marcador))
            return i;
    return -1;
}

struct Ligacao {
    QString nome;
    QVariant valor;
    TFieldType tipo;
};

}  // namespace

const QStringList &TF_FiltroGlobal2::Operadores()
{
    static const QStringList lista{QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"),      QStringLiteral("DIFERENTE"),
                                   QStringLiteral("ENTRE"),    QStringLiteral("FINALIZADO"),  QStringLiteral("IGUAL"),
                                   QStringLiteral("INICIADO"), QStringLiteral("MAIOR"),       QStringLiteral("MAIOR IGUAL"),
                                   QStringLiteral("MENOR"),    QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
    return lista;
}

void TF_FiltroGlobal2::DefineCriterios(TRxMemoryData *tabela)
{
    tabela->Close();
    tabela->AddField(kConector, TFieldType::String, 2);
    tabela->AddField(kCampo, TFieldType::String, 30);
    tabela->AddField(kOperador, TFieldType::String, 15);
    tabela->AddField(kValor1, TFieldType::String, 40);
    tabela->AddField(kValor2, TFieldType::String, 40);
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    SetCaption(QStringLiteral("Filtro"));
    resize(620, 360);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new TToolBar(this);
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    layout->addWidget(ToolBar1);

    Q_Criterio = new TRxMemoryData(this);
    Q_Criterio->SetName(QStringLiteral("Q_Criterio"));
    DefineCriterios(Q_Criterio);
    DS_Criterio = new TDataSource(this);
    DS_Criterio->SetDataSet(Q_Criterio);

    auto *corpo = new QWidget(this);
    auto *cl = new QGridLayout(corpo);
    LabelCriterio = new TLabel(corpo, QStringLiteral("Critério de Seleção"));
    cl->addWidget(LabelCriterio, 0, 0);
    cl->addWidget(new TLabel(corpo, QStringLiteral("Campo")), 0, 1);
    cl->addWidget(new TLabel(corpo, QStringLiteral("Operador")), 0, 2);
    cl->addWidget(new TLabel(corpo, QStringLiteral("Valor")), 0, 3);
    cbConector = new TDBComboBox(corpo);
    cbConector->SetItems({QStringLiteral("E"), QStringLiteral("OU")});
    cbCampo = new TDBComboBox(corpo);
    cbOperador = new TDBComboBox(corpo);
    cbOperador->SetItems(Operadores());
    edValor1 = new TDBEdit(corpo);
    edValor2 = new TDBEdit(corpo);
    cbConector->SetDataSource(DS_Criterio);
    cbConector->SetDataField(kConector);
    cbCampo->SetDataSource(DS_Criterio);
    cbCampo->SetDataField(kCampo);
    cbOperador->SetDataSource(DS_Criterio);
    cbOperador->SetDataField(kOperador);
    edValor1->SetDataSource(DS_Criterio);
    edValor1->SetDataField(kValor1);
    edValor2->SetDataSource(DS_Criterio);
    edValor2->SetDataField(kValor2);
    cl->addWidget(cbConector, 1, 0);
    cl->addWidget(cbCampo, 1, 1);
    cl->addWidget(cbOperador, 1, 2);
    cl->addWidget(edValor1, 1, 3);
    cl->addWidget(edValor2, 1, 4);
    DBGridCriterio = new TDBGrid(corpo);
    DBGridCriterio->AddColumn(kConector, QString(), 30);
    DBGridCriterio->AddColumn(kCampo, QStringLiteral("Campo"), 160);
    DBGridCriterio->AddColumn(kOperador, QStringLiteral("Operador"), 100);
    DBGridCriterio->AddColumn(kValor1, QStringLiteral("Valor"), 140);
    DBGridCriterio->AddColumn(kValor2, QString(), 140);
    DBGridCriterio->SetReadOnly(true);
    DBGridCriterio->SetDataSource(DS_Criterio);
    cl->addWidget(DBGridCriterio, 2, 0, 1, 5);
    auto *nav = new QWidget(corpo);
    auto *nl = new QHBoxLayout(nav);
    B_Insere = new TSpeedButton(nav, QStringLiteral("+"));
    B_Insere->setToolTip(QStringLiteral("Inserir"));
    B_Apaga = new TSpeedButton(nav, QStringLiteral("-"));
    B_Apaga->setToolTip(QStringLiteral("Excluir"));
    nl->addWidget(B_Insere);
    nl->addWidget(B_Apaga);
    nl->addStretch(1);
    cl->addWidget(nav, 3, 0, 1, 5);
    layout->addWidget(corpo, 1);

    QryTeste = new TQuery(this);
    QryTeste->SetDatabaseName(QStringLiteral("Data_Base"));

    Q_Criterio->OnNewRecord = [this](TDataSet *ds) { novaLinha(ds); };
    // After the controls took the row, so the value edits keep the operator's rule.
    connect(DS_Criterio, &TDataSource::dataChanged, this, [this] { ajustaValores(); });
    connect(DS_Criterio, &TDataSource::recordChanged, this, [this] { ajustaValores(); });
    connect(DS_Criterio, &TDataSource::stateChanged, this, [this] { ajustaValores(); });
    Q_Criterio->FieldByName(kOperador)->OnChange = [this](TField *) { operadorMudou(); };
    Q_Criterio->Open();

    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    B_Insere->OnClick = [this](QObject *) { Q_Criterio->Insert(); };
    B_Apaga->OnClick = [this](QObject *) {
        if (!Q_Criterio->IsEmpty())
            Q_Criterio->Delete();
    };
}

void TF_FiltroGlobal2::novaLinha(TDataSet *ds)
{
    ds->FieldByName(kConector)->SetAsString(QStringLiteral("E"));
    ds->FieldByName(kOperador)->SetAsString(QStringLiteral("IGUAL"));
    if (ds->FieldByName(kCampo)->AsString().isEmpty())
        ds->FieldByName(kCampo)->SetAsString(CampoDefault);
}

void TF_FiltroGlobal2::operadorMudou()
{
    const QString op = Q_Criterio->FieldByName(kOperador)->AsString();
    if (op == QLatin1String("NULO"))
        Q_Criterio->FieldByName(kValor1)->Clear();
    if (op != QLatin1String("ENTRE"))
        Q_Criterio->FieldByName(kValor2)->Clear();
    ajustaValores();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // The criteria table outlives this part of the form while the widgets go: its signals and
    // callbacks must not reach a form that is half destroyed.
    disconnect(DS_Criterio, nullptr, this, nullptr);
    Q_Criterio->OnNewRecord = nullptr;
    if (TField *f = Q_Criterio->FindField(kOperador))
        f->OnChange = nullptr;
}

void TF_FiltroGlobal2::ajustaValores()
{
    const QString op = Q_Criterio->Active() && !Q_Criterio->IsEmpty() ? Q_Criterio->FieldByName(kOperador)->AsString() : QString();
    const bool nulo = op == QLatin1String("NULO");
    edValor1->setReadOnly(nulo);
    edValor1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    const bool entre = op == QLatin1String("ENTRE");
    edValor2->setReadOnly(!entre);
    edValor2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::B_OKClick(QObject *)
{
    ClearFocus();  // a pending edit reaches its field first
    Q_Criterio->CheckBrowseMode();
    SetModalResult(mrOk);
}

void TF_FiltroGlobal2::B_CancelaClick(QObject *)
{
    ClearFocus();
    SetModalResult(mrCancel);
}

void TF_FiltroGlobal2::Filtro(TQuery *MTable)
{
    m_campos.clear();
    for (int i = 0; i < MTable->FieldCount(); ++i)
        m_campos << MTable->Fields(i)->FieldName();
    {
        const QSignalBlocker semEdicao(cbCampo);
        cbCampo->SetItems(m_campos);
    }
    CampoDefault = m_campos.value(0);
    ParametersValues.clear();
    for (int i = 0; i < MTable->Params.Count(); ++i)
        ParametersValues << MTable->Params.Items(i)->Value();
    const QStringList linhas = MTable->SQL.Lines();
    Q_Criterio->First();
    ajustaValores();
    OK = false;
    if (ShowModal() != mrOk)
        return;
    reescreve(MTable, linhas);
    ParametersValues.clear();
}

bool TF_FiltroGlobal2::reescreve(TQuery *MTable, const QStringList &linhas)
{
    QStringList copia = linhas;
    QStringList ordem;
    const int o = ultimaLinha(copia, kClausulaOrderBy);
    if (o >= 0) {
        ordem = copia.mid(o);
        copia = copia.mid(0, o);
    }
    const int w = ultimaLinha(copia, kClausulaWhere);
    if (w >= 0)
        copia = copia.mid(0, w);

    std::vector<Ligacao> ligacoes;
    bool valido = true;
    auto liga = [&](const TField *campo, const QString &texto) -> QString {
        const QString nome = PrefixoValores() + QString::number(ligacoes.size() + 1);
        const TFieldType tipo = campo->DataType();
        if (tipo == TFieldType::DateTime) {
            const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
            QDate data;
            if (partes.size() == 3) {
                bool a = false, m = false, d = false;
                data = QDate(partes[2].toInt(&a), partes[1].toInt(&m), partes[0].toInt(&d));
                if (!a || !m || !d)
                    data = QDate();
            }
            if (!data.isValid())
                throw EAbort();  // reported by the caller with the date message
            ligacoes.push_back({nome, QDateTime(data, QTime(0, 0)), TFieldType::DateTime});
        } else if (tipo == TFieldType::String || tipo == TFieldType::Memo || tipo == TFieldType::Unknown) {
            ligacoes.push_back({nome, texto, TFieldType::String});
        } else {
            bool ok = false;
            const double v = QLocale::c().toDouble(texto.trimmed(), &ok);
            if (!ok)
                valido = false;
            ligacoes.push_back({nome, ok ? QVariant(v) : QVariant(), TFieldType::Float});
        }
        return QLatin1Char(':') + nome;
    };

    bool primeira = true;
    try {
        for (int r = 0; r < Q_Criterio->rowCount(); ++r) {
            auto valor = [&](const QString &f) { return valueToText(Q_Criterio->rowValue(r, Q_Criterio->FieldByName(f)->Index())); };
            const QString campo = valor(kCampo).trimmed();
            const QString operador = valor(kOperador).trimmed();
            const QString sqlOp = operadorSql(operador);
            // Only the list's own columns and the listed operators make a criterion.
            const TField *f = m_campos.contains(campo) && !campo.contains(QLatin1Char('"')) ? MTable->FindField(campo) : nullptr;
            if (!f || sqlOp.isEmpty()) {
                valido = false;
                break;
            }
            QString linha;
            if (primeira) {
                copia << kClausulaWhere << QStringLiteral("WHERE ");
                primeira = false;
            } else {
                linha = valor(kConector).trimmed() == QLatin1String("OU") ? QStringLiteral("OR ") : QStringLiteral("AND ");
            }
            linha += QLatin1Char('"') + campo + QStringLiteral("\" ") + sqlOp;
            QString v1 = valor(kValor1).trimmed();
            if (operador == QLatin1String("INICIADO"))
                v1 = v1 + QLatin1Char('%');
            else if (operador == QLatin1String("FINALIZADO"))
                v1 = QLatin1Char('%') + v1;
            else if (operador == QLatin1String("CONTENDO"))
                v1 = QLatin1Char('%') + v1 + QLatin1Char('%');
            if (operador == QLatin1String("DENTRO")) {
                QStringList membros;
                for (const QString &e : elementosDaLista(valor(kValor1)))
                    membros << liga(f, e);
                linha += QStringLiteral(" (") + membros.join(QStringLiteral(", ")) + QLatin1Char(')');
            } else if (operador == QLatin1String("ENTRE")) {
                linha += QLatin1Char(' ') + liga(f, v1);
                linha += QStringLiteral(" AND ") + liga(f, valor(kValor2).trimmed());
            } else if (operador != QLatin1String("NULO")) {
                linha += QLatin1Char(' ') + liga(f, v1);
            }
            copia << linha;
        }
    } catch (const EAbort &) {
        MessageBox(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return false;
    }

    // The list's own parameters keep their values; a former criterion's values are replaced.
    std::vector<Ligacao> proprios;
    for (int i = 0; i < MTable->Params.Count(); ++i) {
        const TParam *p = MTable->Params.Items(i);
        if (!p->Name().startsWith(PrefixoValores(), Qt::CaseInsensitive))
            proprios.push_back({p->Name(), ParametersValues.value(i), p->DataType});
    }
    auto ligaTodos = [&](TQuery *q) {
        for (const std::vector<Ligacao> *lista : {&proprios, &ligacoes})
            for (const Ligacao &l : *lista)
                if (TParam *p = q->Params.FindParam(l.nome)) {
                    p->SetValue(l.valor);
                    p->DataType = l.tipo;
                }
    };

    if (valido) {
        QStringList teste = copia;
        teste << (primeira ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
        try {
            QryTeste->Close();
            QryTeste->SQL.Assign(teste);
            ligaTodos(QryTeste);
            QryTeste->Open();
            QryTeste->Close();
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &) {
            QryTeste->Close();
            valido = false;
        }
    }
    if (!valido) {
        MessageBox(QStringLiteral("Erro no Critério de Seleção!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return false;
    }
    MTable->Close();
    MTable->SQL.Assign(copia + ordem);
    ligaTodos(MTable);
    MTable->Open();
    OK = true;
    return true;
}
